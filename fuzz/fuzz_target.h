#pragma once
// Fuzz targets: one function per parser of outside input, fed arbitrary bytes.
//
//     ANTLINE_FUZZ_TARGET(input_script) {
//         (void)engine::ParseInputScript(Text(data, size));
//         return 0;
//     }
//
// Built with clang's libFuzzer (the "fuzz" preset, `make fuzz`) each target file is its own
// fuzzer: the macro defines LLVMFuzzerTestOneInput. Built into the test program (every
// other build), the macro registers the target instead, and a test replays its seed corpus
// fuzz/corpus/<name>/ and every input that once broke it, fuzz/crashes/<name>/, so a fixed
// crash stays fixed without clang. A target must not keep state between inputs beyond what
// it resets itself, and returns 0; a broken expectation is an abort (ANTLINE_FUZZ_CHECK).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace antline_fuzz {

using Body = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    Body body;
};

inline std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

inline bool Register(const char* name, Body body) {
    Targets().push_back({name, body});
    return true;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace antline_fuzz

// An invariant the target checks beyond "does not crash".
#define ANTLINE_FUZZ_CHECK(cond)                                                               \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

#ifdef ANTLINE_LIBFUZZER
#define ANTLINE_FUZZ_TARGET(name)                                                       \
    static int AntlineFuzzBody(const std::uint8_t* data, std::size_t size);             \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return AntlineFuzzBody(data, size);                                             \
    }                                                                                   \
    static int AntlineFuzzBody(const std::uint8_t* data, std::size_t size)
#else
#define ANTLINE_FUZZ_TARGET(name)                                                  \
    static int AntlineFuzzBody_##name(const std::uint8_t* data, std::size_t size); \
    [[maybe_unused]] static const bool antlineFuzzRegistered_##name =              \
        antline_fuzz::Register(#name, &AntlineFuzzBody_##name);                    \
    static int AntlineFuzzBody_##name(const std::uint8_t* data, std::size_t size)
#endif
