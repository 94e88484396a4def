#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/HeapPages.h"

namespace {

// The flags the kernel lists for the mapping that holds `at` ("" when none does).
std::string FlagsOfMappingAt(const void* at) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2)
            inside = from <= address && address < to;
        else if (inside && line.starts_with("VmFlags:"))
            return line + " ";
    }
    return "";
}

} // namespace

// The heap's first step, made by the call, and each part it grows by later, once followed, are memory the kernel
// was asked to back with huge pages. Large blocks are looked up by their ends (the first may start in the free
// part below the step).
TEST(HeapPagesTest, TheHeapsNewPartsAreAdvisedForHugePages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator does not use the C library's heap";
#endif
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "no huge pages on this kernel";
    // Below the C library's own mapping size: without the call, each would be a mapping of its own.
    constexpr std::size_t kBlock = std::size_t{24} << 20;
    auto advised = [](void* block) {
        const std::string flags = FlagsOfMappingAt(static_cast<char*>(block) + kBlock - 1);
        return flags.find(" hg ") != std::string::npos;
    };
    Engine::BackHeapWithHugePages();
    Engine::BackHeapWithHugePages(); // a second call changes nothing
    void* volatile first = std::malloc(kBlock);
    EXPECT_TRUE(advised(first));
    // Three more outgrow the first step.
    void* volatile more[3] = {std::malloc(kBlock), std::malloc(kBlock), std::malloc(kBlock)};
    Engine::FollowHeapGrowth();
    for (void* block : more) EXPECT_TRUE(advised(block));
    std::free(first);
    for (void* block : more) std::free(block);
}
