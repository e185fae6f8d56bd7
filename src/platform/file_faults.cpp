#include "platform/file_faults.h"

#include <utility>

namespace kovra {
namespace {

// The one mutable global of the file layer: it is null but while a test holds a `FileFaults`.
FileFaults* installed = nullptr;

}  // namespace

FileFaults::FileFaults(int failing) : failing_(failing), previous_(std::exchange(installed, this)) {}

FileFaults::~FileFaults() {
    installed = previous_;
}

bool FileFaults::Fails(FileStep step) {
    if (installed == nullptr || ++installed->count_ != installed->failing_) return false;
    installed->failedStep_ = step;
    return true;
}

}  // namespace kovra
