// SPDX-License-Identifier: GPL-3.0-or-later
// The scene as a JSON text and back, for lessons. Pictures are not inside the text: an object
// names its picture by an index into a list of PNG byte blobs kept beside it (a lesson stores
// them as entries of their own). Reading trusts nothing: the text is parsed strictly (RFC 8259,
// valid UTF-8, no duplicate keys, nothing after the value) under fixed limits on its size, its
// depth, the number of objects, the points of a stroke and the length of every text, every
// number must be finite and in its range, and an object of a kind this version does not know
// refuses the whole scene (a new kind comes with a new lesson format version, which older
// readers refuse by name). Plain C++: no Qt.
#pragma once

#include "board/scene.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace calquor::board {

using PictureBlobs = std::vector<std::shared_ptr<const std::string>>;

struct SceneJsonLimits {
    std::size_t nMaxBytes = 16u << 20;     // the whole text
    int nMaxDepth = 8;                     // arrays and objects inside each other
    std::size_t nMaxObjects = 20000;       // objects of the scene
    std::size_t nMaxPoints = 200000;       // points of one stroke
    std::size_t nMaxTotalPoints = 1000000; // points of all strokes together
    // A formula, a label, a text, a font description: the board's fields take formulas of any
    // length, and a pasted one of tens of thousands of characters must open again.
    std::size_t nMaxTextBytes = 1u << 20;
    std::size_t nMaxPictures = 48; // pictures the scene refers to
};

enum class SceneJsonError {
    None,
    Syntax,      // not JSON, or not valid UTF-8
    TooLarge,    // beyond a limit: size, depth, objects, points, text length, pictures
    BadObject,   // a field missing, of the wrong type, not finite or out of its range
    UnknownKind, // an object of a kind this version does not know
    BadPicture,  // a picture index with no blob behind it
};

struct SceneJsonResult {
    SceneJsonError error = SceneJsonError::None;
    std::string strDetail; // the object's index and field, when one is refused
    bool Ok() const { return error == SceneJsonError::None; }
};

// The scene as text; the pictures' bytes are appended to blobs (a picture shared by several
// objects once) and the objects refer to them by index.
std::string SceneToJson(const Scene& scene, PictureBlobs& blobs);

// Fills the scene only when the whole text is good; pictures come from the blobs by index.
SceneJsonResult SceneFromJson(std::string_view text, const PictureBlobs& blobs, Scene& scene,
                              const SceneJsonLimits& limits = {});

} // namespace calquor::board
