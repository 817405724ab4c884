/*
 * Copies a level's id, likes and upload time into a cursor; `text` holds the author for
 * `Listing::Author` and is otherwise empty.
 */
#include "online/backend.h"

namespace online {

ListCursor ListCursor::After(const LevelRecord& level, Listing listing) {
    return ListCursor{.id = level.id,
                      .likes = level.likes,
                      .uploadTime = level.uploadTime,
                      .text = listing == Listing::Author ? level.author : std::string()};
}

}  // namespace online
