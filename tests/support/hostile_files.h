#pragma once
#include <functional>
#include <string>
#include <vector>

// Things found where a save or settings file should be.
namespace testsupport {

void makeFifo(const std::string& path);
// A file of `bytes` zero bytes that takes no room on disk.
void makeSparseFile(const std::string& path, long long bytes);
void makeLink(const std::string& target, const std::string& path);

// Runs `work` on a thread of its own. If it is still stuck after a few seconds (on a
// FIFO at fifoPath, which blocks an ordinary open until a writer comes), the test
// frees it by opening the FIFO's other end, waits for it, and returns false.
bool returnsWithoutBlocking(const std::function<void()>& work, const std::string& fifoPath);

// The names in dir, sorted, without the lock file every engine keeps there.
std::vector<std::string> namesIn(const std::string& dir);

}  // namespace testsupport
