#pragma once
// NativeBridge: the phone's "Java" side as the game reaches it, by name: classes with
// constructors, static methods and static fields, objects with instance methods, and
// proxies through which a game object implements a Java interface.
//
// The Java side of this build (the activity and its user-interface thread, the studio's
// utilities plugin, the toast, the publisher's SDK) registers its classes here at
// start-up; tests register their own, or leave a class out to see the feature fail.
//
// Failures: a class, method or field that does not exist, or a call with arguments of
// the wrong kind, fails at the call with a NotFound/Invalid status and an error line in
// the log, and nothing else happens: a missing piece never crashes the game.
//
// Threads: calls may come from any thread (the user-interface thread calls the toast
// class). The registry takes a lock to look a name up and none while a method runs, so
// methods may call back into the bridge.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/status.h"

namespace engine {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
// A java.lang.Runnable: the action handed to runOnUiThread.
using JavaRunnable = std::function<void()>;
using JavaValue =
    std::variant<std::monostate, bool, int32_t, float, std::string, JavaRef, JavaRunnable>;
using JavaArgs = std::vector<JavaValue>;

// Reads argument `i` as T; Invalid (naming the method) when it is missing or of another kind.
template <class T>
Result<T> JavaArg(const JavaArgs& args, size_t i, const std::string& method) {
    if (i < args.size())
        if (const T* v = std::get_if<T>(&args[i])) return *v;
    return Status::Error(StatusCode::Invalid, method + ": argument " + std::to_string(i) +
                                                  " missing or of another kind");
}

class JavaObject : public std::enable_shared_from_this<JavaObject> {
  public:
    using Method = std::function<Result<JavaValue>(JavaObject& self, const JavaArgs& args)>;
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;
    const std::string& className() const { return className_; }
    // An instance method; NotFound when the object has none of that name.
    virtual Result<JavaValue> Call(const std::string& method, const JavaArgs& args);
    // Set up before the object is handed out; not changed afterwards.
    void DefineMethod(const std::string& name, Method method) {
        methods_[name] = std::move(method);
    }

  private:
    std::string className_;
    std::map<std::string, Method> methods_;
};

// A game object that implements a Java interface: the Java side calls Invoke, on a
// thread of its choosing.
class JavaProxy : public JavaObject {
  public:
    explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}
    const std::string& interfaceName() const { return className(); }
    Result<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        return Invoke(method, args);
    }
    virtual Result<JavaValue> Invoke(const std::string& method, const JavaArgs& args) = 0;
};

struct JavaClass {
    using Static = std::function<Result<JavaValue>(const JavaArgs& args)>;
    std::string name;
    std::map<std::string, Static> staticMethods;
    std::map<std::string, std::function<JavaValue()>> staticFields;
    // The constructor; none means the class cannot be made with `new`.
    std::function<Result<JavaRef>(const JavaArgs& args)> constructor;
};

class NativeBridge {
  public:
    // A later registration under the same name replaces the earlier one.
    void RegisterClass(JavaClass cls);
    void UnregisterClass(const std::string& name);
    bool HasClass(const std::string& name) const;

    Result<JavaValue> CallStatic(const std::string& cls, const std::string& method,
                                 const JavaArgs& args = {});
    Result<JavaValue> GetStatic(const std::string& cls, const std::string& field);
    Result<JavaRef> New(const std::string& cls, const JavaArgs& args = {});
    // An instance call; an empty object is an Invalid call.
    Result<JavaValue> Call(const JavaRef& object, const std::string& method,
                           const JavaArgs& args = {});

    // Every call made, as "Class.method", in order (any thread; for the report).
    std::vector<std::string> CallLog() const;

  private:
    Result<std::shared_ptr<const JavaClass>> Find(const std::string& name) const;
    Status Fail(Status status) const;
    void Record(std::string what);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const JavaClass>> classes_;
    std::vector<std::string> calls_;
};

}  // namespace engine
