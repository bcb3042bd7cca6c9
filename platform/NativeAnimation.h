// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Flash movies (X.swf) come with pictures drawn from the same description: a
// still of one frame (X.png) and every frame as an animated WebP (X.webp) that Qt plays without
// the web engine and the Flash player. A record beside the movie (X.swf.sha256, as sha256sum
// writes it) names the movie they were drawn from; once someone puts another movie in its place,
// the pictures no longer stand for it and the movie itself is played.
#pragma once

#include <QString>

namespace platform {

enum class MovieRecord {
    None,    // no record beside the movie: nothing is known of it
    Matches, // the movie is the one the pictures were drawn from
    Differs, // the movie was replaced (or the record cannot be read)
};

// What the record beside the movie says of it.
MovieRecord CheckMovieRecord(const QString& strSwfPath);

// Where the movie's native animation is (the same name, .webp), whether it is there or not.
QString NativeAnimationPath(const QString& strSwfPath);

} // namespace platform
