/*
 * Dispatches calls by name to registered functions. CallStatic and New write the attempt to the
 * call log, look up the class, run the function and pass a failure through Fail, which logs it and
 * hands it back; Call does the same for an object's own methods. One mutex guards the class table
 * and the call log. Each helper takes it briefly, because it is not recursive and a registered
 * function may come back into the bridge.
 */
#include "engine/platform/native_bridge.h"

#include "engine/core/log.h"

namespace engine {

Result<JavaValue> JavaObject::Call(const std::string& method, const JavaArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end())
        return Status::Error(
            StatusCode::NotFound,
            "no method '" + method + "' on an object of class '" + className_ + "'");
    // The object passes itself in, so a method stored as a plain function can reach its receiver.
    return it->second(*this, args);
}

void NativeBridge::RegisterClass(JavaClass cls) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto shared = std::make_shared<const JavaClass>(std::move(cls));
    // The key comes from the shared copy because cls has been moved from. Replacing an entry
    // leaves a call in progress on the old class intact, since Find gave that call a shared owner.
    classes_[shared->name] = shared;
}

void NativeBridge::UnregisterClass(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    classes_.erase(name);
}

bool NativeBridge::HasClass(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return classes_.count(name) > 0;
}

Result<std::shared_ptr<const JavaClass>> NativeBridge::Find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(name);
    if (it == classes_.end())
        return Status::Error(StatusCode::NotFound, "no Java class '" + name + "'");
    return it->second;
}

Status NativeBridge::Fail(Status status) const {
    Log::Error("NativeBridge: " + status.message());
    return status;
}

void NativeBridge::Record(std::string what) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(what));
}

std::vector<std::string> NativeBridge::CallLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

Result<JavaValue> NativeBridge::CallStatic(const std::string& cls, const std::string& method,
                                           const JavaArgs& args) {
    // Recorded before the lookup, so a call to an unregistered class still shows in the call log.
    Record(cls + "." + method);
    auto c = Find(cls);
    if (!c) return Fail(c.status());
    auto it = (*c)->staticMethods.find(method);
    if (it == (*c)->staticMethods.end())
        return Fail(Status::Error(StatusCode::NotFound,
                                  "class '" + cls + "' has no static method '" + method + "'"));
    auto r = it->second(args);
    if (!r) return Fail(r.status());
    return r;
}

// A field is a function run on each read, so its value may differ between reads. Reads are not put
// in the call log.
Result<JavaValue> NativeBridge::GetStatic(const std::string& cls, const std::string& field) {
    auto c = Find(cls);
    if (!c) return Fail(c.status());
    auto it = (*c)->staticFields.find(field);
    if (it == (*c)->staticFields.end())
        return Fail(Status::Error(StatusCode::NotFound,
                                  "class '" + cls + "' has no static field '" + field + "'"));
    return it->second();
}

Result<JavaRef> NativeBridge::New(const std::string& cls, const JavaArgs& args) {
    Record(cls + ".<init>");
    auto c = Find(cls);
    if (!c) return Fail(c.status());
    if (!(*c)->constructor)
        return Fail(Status::Error(StatusCode::NotFound, "class '" + cls + "' has no constructor"));
    auto r = (*c)->constructor(args);
    if (!r) return Fail(r.status());
    return r;
}

Result<JavaValue> NativeBridge::Call(const JavaRef& object, const std::string& method,
                                     const JavaArgs& args) {
    // Checked before Record, which needs the object's class name; a null call leaves an error line
    // but no call log entry.
    if (!object)
        return Fail(
            Status::Error(StatusCode::Invalid, "call of '" + method + "' on a null object"));
    Record(object->className() + "." + method);
    auto r = object->Call(method, args);
    if (!r) return Fail(r.status());
    return r;
}

}  // namespace engine
