// The files that this process has read, each as the file on disk rather than by the name it was
// read by, so that what the process writes can be held apart from all of them: "./", "..", a whole
// path, a link and a hard link name the same file. File records every file that it opens for
// reading, so that no caller has to pass on what it read.
#pragma once

#include "Keel/OS/Filename.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace hyOS {

// Which file a path or an open file is. A deleted file's inode is soon given to a new file; the
// handle that the file system gives for it, which holds the inode's generation, tells the two
// apart, and where it gives none, the time at which each was made mostly does. Either is left
// empty where the file system keeps none.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::pair<int64_t, uint32_t> born{}; // seconds since 1970, nanoseconds
    std::string handle;

    bool operator==(const FileIdentity& other) const;
    bool operator<(const FileIdentity& other) const;
};

// Through links, as a write goes. None where there is nothing, or nothing that may be looked at.
std::optional<FileIdentity> identityOf(const Filename& name);
// Of the file open at `descriptor`: the file actually read, even once another has taken its name.
std::optional<FileIdentity> identityOf(int descriptor);

// Records the file open at `descriptor` as read, if it is a regular file that is not marked as the
// process's own. Devices, pipes and folders are not.
void recordRead(int descriptor);

// Marks the file at `name`, as it is now, as one that this process made, so that reading it back
// does not record it. A new file at that name, even one that the process writes, is not marked.
void markAsOwn(const Filename& name);

// A file that the process writes in the place of one that it has read, as a profile or a document
// saved again, is still that file to the user, and is recorded as read too. `replaced` is what the
// name was before the new file took it.
void recordReplacement(const std::optional<FileIdentity>& replaced, const Filename& name);

bool hasBeenRead(const FileIdentity& file);

} // namespace hyOS
