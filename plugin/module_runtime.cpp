// The module carries its own copy of the C++ runtime, which takes its
// emergency exception pool from the heap when the module is loaded and would
// leave it behind at every unload. The runtime's own release call gives it
// back when the module's static objects are destroyed; afterwards the
// runtime takes exceptions from the heap, which nothing here throws anyway.
namespace __gnu_cxx
{
void __freeres() noexcept;
}

namespace
{
struct RuntimeRelease
{
    ~RuntimeRelease() { __gnu_cxx::__freeres(); }
} s_runtimeRelease;
} // namespace
