// SPDX-License-Identifier: GPL-3.0-or-later
// The .vek lesson file: a ZIP archive whose first entry "mimetype" names the type (stored, so the
// desktop recognises the file by its first bytes), a JSON description "lesson.json" with a magic
// and a format version, the board's objects "scene.json" with their pictures "pictures/N.png",
// and the board picture as a PNG (the thumbnail, and all that readers of version 1 see). Written
// in one piece (a new file renamed over the old one); read and checked completely before anything
// reaches the board. A version 1 file, which has only the picture, opens with the picture as the
// board's bottom object, where it was drawn.
#pragma once

#include "document/LessonState.h"
#include "document/SafeFile.h"
#include "document/VekArchive.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

namespace calquor::document {

inline constexpr const char* kMimeType = "application/x-calquor-lesson";
inline constexpr const char* kMagic = "calquor-lesson";
// Raised when a file changes in a way older readers must refuse; new optional fields do not
// raise it (a reader fills what a file leaves out with the defaults). Version 3 adds the
// parametric, polar, implicit and inequality objects, derivative and hidden curves, the marks
// of notable points, the formulas' parameters and the legend; a lesson that uses none of them is
// written as version 2, which older readers still open.
inline constexpr int kFormatVersion = 3;
inline constexpr int kPlainFormatVersion = 2;
// The version a lesson is written as: the lowest that holds everything it uses.
int FormatVersionFor(const board::BoardState& state);
inline constexpr const char* kDescriptionEntry = "lesson.json";
inline constexpr const char* kPictureEntry = "board.png";
inline constexpr const char* kSceneEntry = "scene.json";
// The pictures on the board are the entries "pictures/0.png", "pictures/1.png" ..., at most this
// many (and within the archive's limits on bytes).
inline constexpr std::size_t kMaxScenePictures = 1000;
// A picture on the board is at most this many pixels wide or high, and this many in all.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 64LL << 20;
std::string ScenePictureEntry(std::size_t nIndex);

enum class LoadError {
    None,
    CannotRead,
    NotLesson,
    Damaged,
    TooLarge,
    UnsafeName,
    NewerVersion,
    BadPicture,
    BadSetting,
    BadScene,
};
struct LoadResult {
    LoadError error = LoadError::None;
    QString strDetail; // the setting's name, or the file's format version
    QString strReason; // why a setting is refused, when the board's rules say more than its name
    bool Ok() const { return error == LoadError::None; }
};

// The lesson as the bytes of a file, checked against the limits every reader applies, so that a
// lesson saved always opens again: Ok; TooLarge when its pictures are too many or too large for
// them; Failed when the archive cannot be written.
FileStatus EncodeLessonChecked(const LessonState& state, QByteArray& out,
                               const ArchiveLimits& limits = ArchiveLimits{});
// The same; empty when it fails.
QByteArray EncodeLesson(const LessonState& state);
// Fills the state only when the whole file is good.
LoadResult DecodeLesson(const QByteArray& bytes, LessonState& state);

// Replaces the file only with a complete one; anything but Ok leaves any old file as it was. A
// name that is not a regular file (a device, a pipe, a folder) is refused with NotRegular, a
// lesson too large for a lesson file with TooLarge.
FileStatus SaveLessonFile(const QString& strPath, const LessonState& state);
// The Chinese message for a lesson that could not be saved.
QString SaveErrorMessage(FileStatus status, const QString& strPath);
LoadResult LoadLessonFile(const QString& strPath, LessonState& state);
// The same with the name as the system's bytes (a command-line argument that is not UTF-8).
LoadResult LoadLessonFileNative(const std::string& strNativePath, LessonState& state);

// The Chinese message for a refused file.
QString LoadErrorMessage(const LoadResult& result, const QString& strPath);

} // namespace calquor::document
