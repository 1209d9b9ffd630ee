// Linked into every test program. A test that lets an exception escape, or
// crashes, ends its program at once and says why: the test library's crash
// handler would otherwise start a debugger for a stack dump, which can hang
// until the test runner's time-out.
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

std::string typeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

[[noreturn]] void reportAndExit()
{
    std::string what = "std::terminate without an exception";
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& e) {
            what = "uncaught exception " + typeName(typeid(e)) + ": " + e.what();
        } catch (...) {
            const std::type_info* type = abi::__cxa_current_exception_type();
            what = "uncaught exception " + (type ? typeName(*type) : std::string("of unknown type"));
        }
    }
    const char* test = QTest::currentTestFunction();
    std::fflush(stdout);
    std::fprintf(stderr, "FAIL!  : %s: %s\n", test ? test : "(no test function running)", what.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

const bool failFast = [] {
    // Read by the crash handler when a test program starts: no debugger
    // run, no core file.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    qputenv("QTEST_DISABLE_CORE_DUMP", "1");
    std::set_terminate(reportAndExit);
    return true;
}();

} // namespace
