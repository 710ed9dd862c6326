// Drives on stacks of floppy disk images: the stack mounted, the disk changed, and whether
// the last open failed on the disk in the drive.
#include "machine/drives.h"

namespace ruvo {
namespace {

void insert_next_disk(Mount& mount) {
  mount.inserted = (mount.inserted + 1) % mount.disks.size();
  mount.disk_failed = false;
}

}  // namespace

void Drives::mount_images(char letter, std::vector<DiskImage> disks) {
  if (const int i = index(letter); i >= 0 && !disks.empty()) {
    mounts_[i] = {};
    mounts_[i].kind = Mount::Kind::kImages;
    mounts_[i].disks = std::move(disks);
  }
}

void Drives::change_disk(char letter) {
  if (const int i = index(letter); i >= 0 && mounts_[i].kind == Mount::Kind::kImages)
    insert_next_disk(mounts_[i]);
}

void Drives::change_failed_disks() {
  for (Mount& mount : mounts_)
    if (mount.kind == Mount::Kind::kImages && mount.disk_failed) insert_next_disk(mount);
}

void Drives::set_disk_failed(char letter, bool failed) {
  if (const int i = index(letter); i >= 0) mounts_[i].disk_failed = failed;
}

}  // namespace ruvo
