/*
 * Checks that a NativeArray view made over a container uses the container's own memory and that
 * the pin behind it is released exactly once. ViewAsNativeArray fills the view and returns a
 * handle; the pin lasts until that handle is disposed, either directly or by a job that depends on
 * other jobs. PinnedCount is shared by all views, so tests compare it with an earlier reading
 * instead of a fixed number.
 */
#include "app/collections/ViewAsNativeArrayExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

struct Matrix4x4 {
    float m[16];
};

// Writes are checked in both directions, through the view and through the vector. Equal values
// after a single write could also come from a copy made at the right moment.
TEST(ViewAsNativeArray, ViewSharesTheArrayWithoutACopy) {
    std::vector<Matrix4x4> matrices(1000, Matrix4x4{});
    Engine::NativeArray<Matrix4x4> view;
    const int pinnedBefore = ViewAsNativeArrayExtensions::PinnedCount();
    NativeArrayViewHandle handle = ViewAsNativeArrayExtensions::ViewAsNativeArray(matrices, view);
    EXPECT_EQ(ViewAsNativeArrayExtensions::PinnedCount(), pinnedBefore + 1);

    ASSERT_EQ(view.Length(), 1000);
    EXPECT_EQ(view.GetUnsafePtr(), matrices.data());
    view[999].m[3] = 2.5f;
    EXPECT_EQ(matrices[999].m[3], 2.5f);
    matrices[0].m[15] = 1.0f;
    EXPECT_EQ(view[0].m[15], 1.0f);

    handle.Dispose();
    EXPECT_EQ(ViewAsNativeArrayExtensions::PinnedCount(), pinnedBefore);
}

// A zero-length array still yields a handle, and it is disposed like any other.
TEST(ViewAsNativeArray, EmptyArrayGivesAnEmptyView) {
    std::array<int, 0> none{};
    Engine::NativeArray<int> view;
    NativeArrayViewHandle handle = ViewAsNativeArrayExtensions::ViewAsNativeArray(none, view);
    EXPECT_EQ(view.Length(), 0);
    handle.Dispose();
}

TEST(ViewAsNativeArray, ReleaseAfterTheJobsThatUseTheView) {
    std::vector<int> values(8, 0);
    Engine::NativeArray<int> view;
    NativeArrayViewHandle handle = ViewAsNativeArrayExtensions::ViewAsNativeArray(values, view);
    const int pinned = ViewAsNativeArrayExtensions::PinnedCount();

    struct Fill {
        Engine::NativeArray<int> out;
        void Execute() {
            for (int i = 0; i < out.Length(); ++i) out[i] = i * i;
        }
    };
    // The job holds a copy of the view, yet its writes land in values. Passing the job handle to
    // Dispose orders the release after Fill, so completing the release also completes the fill,
    // and element 7 holds 7 * 7 = 49.
    Engine::JobHandle filled = Engine::JobHandle::Schedule(Fill{view});
    Engine::JobHandle released = handle.Dispose(filled);
    released.Complete();
    EXPECT_EQ(values[7], 49);
    EXPECT_EQ(ViewAsNativeArrayExtensions::PinnedCount(), pinned - 1);
}

TEST(ViewAsNativeArray, SecondReleaseIsReported) {
    std::vector<std::string> errors;
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    std::vector<float> values(3);
    Engine::NativeArray<float> view;
    NativeArrayViewHandle handle = ViewAsNativeArrayExtensions::ViewAsNativeArray(values, view);
    handle.Dispose();
    NativeArrayViewHandleDispose{handle.m_GCHandle}.Dispose();
    // The sink captures the local errors vector by reference, so the previous sink goes back
    // before the test ends.
    Engine::Log::SetSink(previous);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace Kestrune
