#pragma once

namespace Engine {

// The C library's heap holds the frame's lists, vectors and strings: tens of megabytes, read at scattered places
// every frame. Backed by huge pages, those reads need far fewer address translations. The heap is made to grow in
// large steps (large blocks come from it too), and each part is advised to the kernel as it appears. Advice only:
// where the allocator or the kernel does not take it, nothing changes. Both are for the main thread.
void BackHeapWithHugePages();
// Advises what the heap has grown by since the last call; a compare when it has not grown.
void FollowHeapGrowth();

} // namespace Engine
