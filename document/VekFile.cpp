// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/VekFile.h"

#include "board/SceneJson.h"
#include "board/SceneRenderer.h"
#include "board/appearance.h"
#include "board/geometry.h"
#include "document/PictureImage.h"
#include "document/VekArchive.h"
#include "resources/DocTexts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace calquor::document {

namespace {

constexpr const char* kMimeEntry = "mimetype";
constexpr const char* kGenerator = "Calquor";

QJsonObject SettingsToJson(const LessonState& state) {
    QJsonObject board;
    for (const FieldRule& rule : FieldRules()) {
        const QString strKey = QString::fromUtf8(rule.pszKey);
        std::visit(
            [&](auto member) {
                const auto& value = state.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    board.insert(strKey, QString::fromStdString(value));
                else
                    board.insert(strKey, double(value));
            },
            rule.member);
    }
    QJsonArray crossings;
    for (double d : state.crossings)
        crossings.append(d);
    board.insert(QStringLiteral("crossings"), crossings);
    if (!state.parameters.empty()) {
        QJsonArray parameters;
        for (const board::Parameter& p : state.parameters) {
            QJsonObject one;
            one.insert(QStringLiteral("name"), QString::fromStdString(p.strName));
            one.insert(QStringLiteral("value"), p.dValue);
            one.insert(QStringLiteral("from"), p.dFrom);
            one.insert(QStringLiteral("to"), p.dTo);
            one.insert(QStringLiteral("step"), p.dStep);
            parameters.append(one);
        }
        board.insert(QStringLiteral("parameters"), parameters);
    }
    if (!state.teachNotes.empty()) {
        QJsonArray notes;
        for (const std::string& strNote : state.teachNotes)
            notes.append(QString::fromStdString(strNote));
        board.insert(QStringLiteral("teachNotes"), notes);
    }
    return board;
}

// The teaching windows' notes: a list of texts, each of bounded length.
bool TeachNotesFromJson(const QJsonObject& board, LessonState& state) {
    const QJsonValue notes = board.value(QStringLiteral("teachNotes"));
    if (notes.isUndefined()) return true;
    const QJsonArray array = notes.toArray();
    if (!notes.isArray() || std::size_t(array.size()) > kMaxTeachNotes) return false;
    state.teachNotes.clear();
    for (const QJsonValue& v : array) {
        if (!v.isString()) return false;
        std::string strNote = v.toString().toStdString();
        if (strNote.size() > kMaxTeachNoteBytes) return false;
        state.teachNotes.push_back(std::move(strNote));
    }
    return true;
}

// The formulas' parameters: a list of objects with exactly a name and four numbers each, every
// one a parameter the board can hold (ValidateState checks the whole list afterwards).
bool ParametersFromJson(const QJsonObject& board, LessonState& state) {
    const QJsonValue value = board.value(QStringLiteral("parameters"));
    if (value.isUndefined()) return true;
    const QJsonArray array = value.toArray();
    if (!value.isArray() || std::size_t(array.size()) > board::kMaxParameters) return false;
    board::Parameters parameters;
    for (const QJsonValue& item : array) {
        const QJsonObject one = item.toObject();
        if (!item.isObject() || one.size() != 5) return false;
        const QJsonValue name = one.value(QStringLiteral("name"));
        if (!name.isString()) return false;
        board::Parameter p;
        p.strName = name.toString().toStdString();
        for (const auto& [pszKey, pd] : {std::pair{"value", &p.dValue}, std::pair{"from", &p.dFrom},
                                         std::pair{"to", &p.dTo}, std::pair{"step", &p.dStep}}) {
            const QJsonValue number = one.value(QString::fromLatin1(pszKey));
            if (!number.isDouble()) return false;
            *pd = number.toDouble();
        }
        if (!board::ParameterFits(p)) return false;
        parameters.push_back(std::move(p));
    }
    if (!board::ParametersFit(parameters)) return false;
    state.parameters = std::move(parameters);
    return true;
}

// A setting the file leaves out keeps its default; one of the wrong type or out of range
// refuses the whole file.
bool SettingsFromJson(const QJsonObject& board, LessonState& state, QString& strBadField,
                      QString& strReason) {
    for (const FieldRule& rule : FieldRules()) {
        const QString strKey = QString::fromUtf8(rule.pszKey);
        if (!board.contains(strKey)) continue;
        const QJsonValue value = board.value(strKey);
        const bool bOk = std::visit(
            [&](auto member) {
                auto& target = state.*member;
                using T = std::decay_t<decltype(target)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (!value.isString()) return false;
                    std::string str = value.toString().toStdString();
                    if (double(str.size()) > rule.dMax) return false;
                    target = std::move(str);
                    return true;
                } else {
                    if (!value.isDouble()) return false;
                    const double d = value.toDouble();
                    if (!NumberFits(rule, d)) return false;
                    if constexpr (!std::is_same_v<T, double>)
                        if (d != std::floor(d)) return false;
                    target = T(d);
                    return true;
                }
            },
            rule.member);
        if (!bOk) {
            strBadField = strKey;
            // A zoom is refused for the reason the zoom field gives.
            if (rule.bZoom && value.isDouble())
                if (const char* pszWhy =
                        board::MappingCheckText(board::CheckZoom(value.toDouble())))
                    strReason = QString::fromUtf8(pszWhy);
            return false;
        }
    }
    const QJsonValue crossings = board.value(QStringLiteral("crossings"));
    if (!crossings.isUndefined()) {
        const QJsonArray array = crossings.toArray();
        if (!crossings.isArray() || std::size_t(array.size()) > kMaxCrossings) {
            strBadField = QStringLiteral("crossings");
            return false;
        }
        state.crossings.clear();
        for (const QJsonValue& v : array) {
            if (!v.isDouble() || !std::isfinite(v.toDouble())) {
                strBadField = QStringLiteral("crossings");
                return false;
            }
            state.crossings.push_back(v.toDouble());
        }
    }
    if (!TeachNotesFromJson(board, state)) {
        strBadField = QStringLiteral("teachNotes");
        return false;
    }
    if (!ParametersFromJson(board, state)) {
        strBadField = QStringLiteral("parameters");
        return false;
    }
    return true;
}

QByteArray EncodePng(const Picture& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A fast zlib level: the picture is written at every save, and a board of flat colours packs
    // well at any level.
    ToImage(picture).save(&buffer, "PNG", 80);
    return png;
}

// Only a PNG of exactly the board's size is taken; the size is read from the header before
// any pixel is decoded, so a picture that claims to be huge costs nothing.
bool DecodePng(const std::string& data, Picture& picture) {
    QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize sizeBoard(board::kBoardWidth, board::kBoardHeight);
    if (reader.size() != sizeBoard) return false;
    QImage image;
    if (!reader.read(&image) || image.size() != sizeBoard) return false;
    picture = FromImage(image);
    return true;
}

// A picture on the board: a PNG whose header gives a sensible size. Its pixels are decoded when it
// is drawn; a picture that claims to be huge is refused before that.
bool IsBoardPicturePng(const std::string& data) {
    QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           static_cast<long long>(size.width()) * size.height() <= kMaxPicturePixels;
}

// A picture's bytes as a lesson stores them: a PNG that opens again. Bytes of another format are
// converted, a picture beyond the size limits is scaled down to them, and bytes that are no
// picture at all become a single transparent pixel, so a saved lesson always opens.
std::string StorablePng(const std::string& data) {
    if (IsBoardPicturePng(data)) return data;
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()));
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    const QSize size = image.size();
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        static_cast<long long>(size.width()) * size.height() > kMaxPicturePixels) {
        const double dFit = std::min(
            {double(kMaxPictureSide) / size.width(), double(kMaxPictureSide) / size.height(),
             std::sqrt(double(kMaxPicturePixels) / (double(size.width()) * size.height()))});
        image = image.scaled(std::max(1, int(size.width() * dFit)),
                             std::max(1, int(size.height() * dFit)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 80);
    return png.toStdString();
}

// The world rectangle the 706 x 442 board covers at the mapping.
board::WorldRect BoardRect(const board::Mapping& map) {
    return board::WorldRect{map.WorldX(0), map.WorldY(board::kBoardHeight),
                            map.WorldX(board::kBoardWidth), map.WorldY(0)};
}

// The mapping a lesson's picture was drawn at: the axes' mapping when the lesson keeps it, else
// the lesson's own (files written before the axes' mapping was kept).
board::Mapping PictureMapping(const QJsonObject& board, const LessonState& state) {
    const bool bAxesKept = board.contains(QStringLiteral("axesZoom")) ||
                           board.contains(QStringLiteral("axesOriginX")) ||
                           board.contains(QStringLiteral("axesOriginY"));
    return bAxesKept ? board::Mapping{state.dAxesZoom, state.dAxesOriginX, state.dAxesOriginY}
                     : state.GetMapping();
}

// Whether the picture holds anything the board of the lesson's settings without objects does not
// show: ink where that board is plain background, a few pixels away from its axes, ticks and
// labels (a label drawn in another font on another machine stays within that margin).
bool PictureHoldsDrawing(const LessonState& state) {
    const QImage picture = ToImage(state.picture);
    LessonState empty = state;
    empty.scene = board::Scene{};
    const QImage board = board::RenderBoardImage(empty, picture.size());
    if (board.size() != picture.size()) return true;
    constexpr int kMargin = 4;
    constexpr int kTolerance = 48;
    constexpr int kMostStray = 16;
    const int w = board.width(), h = board.height();
    const QRgb rgbBack = qRgb(int(state.crBack & 0xFF), int((state.crBack >> 8) & 0xFF),
                              int((state.crBack >> 16) & 0xFF)) &
                         0xFFFFFF;
    // Rows and columns within kMargin of anything the empty board draws are left out.
    std::vector<std::uint8_t> near(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((board.pixel(x, y) & 0xFFFFFF) == rgbBack) continue;
            for (int j = std::max(0, y - kMargin); j <= std::min(h - 1, y + kMargin); ++j)
                for (int i = std::max(0, x - kMargin); i <= std::min(w - 1, x + kMargin); ++i)
                    near[std::size_t(j) * std::size_t(w) + std::size_t(i)] = 1;
        }
    int nStray = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (near[std::size_t(y) * std::size_t(w) + std::size_t(x)]) continue;
            const QRgb a = picture.pixel(x, y);
            if (std::abs(qRed(a) - qRed(rgbBack)) > kTolerance ||
                std::abs(qGreen(a) - qGreen(rgbBack)) > kTolerance ||
                std::abs(qBlue(a) - qBlue(rgbBack)) > kTolerance)
                if (++nStray > kMostStray) return true;
        }
    return false;
}

LoadResult Fail(LoadError error, const QString& strDetail = QString()) {
    return LoadResult{error, strDetail, QString()};
}

LoadError FromArchiveStatus(ArchiveStatus status) {
    switch (status) {
    case ArchiveStatus::Ok:
        return LoadError::None;
    case ArchiveStatus::NotZip:
        return LoadError::NotLesson;
    case ArchiveStatus::TooLarge:
    case ArchiveStatus::TooManyEntries:
        return LoadError::TooLarge;
    case ArchiveStatus::UnsafeName:
        return LoadError::UnsafeName;
    case ArchiveStatus::NoLibrary:
        return LoadError::CannotRead;
    case ArchiveStatus::DuplicateName:
    case ArchiveStatus::Damaged:
        break;
    }
    return LoadError::Damaged;
}

} // namespace

int FormatVersionFor(const board::BoardState& state) {
    if (!state.parameters.empty() || state.bLegend != 0) return kFormatVersion;
    for (const board::ObjectPtr& pObject : state.scene.objects) {
        if (!pObject) continue;
        const board::SceneObject& object = *pObject;
        if (const auto* pCurve = std::get_if<board::CurveObject>(&object))
            if (pCurve->nOrder != 0 || !pCurve->bVisible) return kFormatVersion;
        if (const auto* pMark = std::get_if<board::MarkObject>(&object))
            if (pMark->kind != board::MarkObject::Mark &&
                pMark->kind != board::MarkObject::Crossing)
                return kFormatVersion;
        if (std::holds_alternative<board::ParametricObject>(object) ||
            std::holds_alternative<board::PolarObject>(object) ||
            std::holds_alternative<board::ImplicitObject>(object) ||
            std::holds_alternative<board::InequalityObject>(object))
            return kFormatVersion;
    }
    return kPlainFormatVersion;
}

std::string ScenePictureEntry(std::size_t nIndex) {
    return "pictures/" + std::to_string(nIndex) + ".png";
}

FileStatus EncodeLessonChecked(const LessonState& state, QByteArray& bytesOut,
                               const ArchiveLimits& limits) {
    bytesOut.clear();
    QJsonObject root;
    root.insert(QStringLiteral("magic"), QString::fromUtf8(kMagic));
    root.insert(QStringLiteral("formatVersion"), FormatVersionFor(state));
    root.insert(QStringLiteral("generator"), QString::fromUtf8(kGenerator));
    QJsonObject board = SettingsToJson(state);
    if (!state.picture.IsNull())
        board.insert(QStringLiteral("picture"), QString::fromUtf8(kPictureEntry));
    board.insert(QStringLiteral("scene"), QString::fromUtf8(kSceneEntry));
    root.insert(QStringLiteral("board"), board);
    board::PictureBlobs blobs;
    std::string strScene = board::SceneToJson(state.scene, blobs);
    if (blobs.size() > kMaxScenePictures) return FileStatus::TooLarge;

    std::vector<ArchiveEntry> entries;
    entries.push_back({kMimeEntry, kMimeType, false});
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    entries.push_back({kDescriptionEntry, json.toStdString(), true});
    if (!state.picture.IsNull()) {
        const QByteArray png = EncodePng(state.picture);
        // PNG is compressed already.
        entries.push_back({kPictureEntry, png.toStdString(), false});
    }
    entries.push_back({kSceneEntry, std::move(strScene), true});
    for (std::size_t i = 0; i < blobs.size(); ++i)
        entries.push_back({ScenePictureEntry(i), StorablePng(*blobs[i]), false});
    // What a reader would refuse is not written.
    std::size_t nTotal = 0;
    for (const ArchiveEntry& entry : entries) {
        if (entry.data.size() > limits.nMaxEntryBytes) return FileStatus::TooLarge;
        nTotal += entry.data.size();
    }
    if (entries.size() > limits.nMaxEntries || nTotal > limits.nMaxTotalBytes)
        return FileStatus::TooLarge;
    std::string out;
    if (!WriteArchive(entries, out)) return FileStatus::Failed;
    if (out.size() > limits.nMaxArchiveBytes) return FileStatus::TooLarge;
    bytesOut = QByteArray(out.data(), qsizetype(out.size()));
    return FileStatus::Ok;
}

QByteArray EncodeLesson(const LessonState& state) {
    QByteArray bytes;
    EncodeLessonChecked(state, bytes);
    return bytes;
}

LoadResult DecodeLesson(const QByteArray& bytes, LessonState& stateOut) {
    std::vector<ArchiveEntry> entries;
    const ArchiveStatus status = ReadArchive(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), ArchiveLimits{}, entries);
    if (status != ArchiveStatus::Ok) return Fail(FromArchiveStatus(status));

    const ArchiveEntry* pMime = FindEntry(entries, kMimeEntry);
    const ArchiveEntry* pDescription = FindEntry(entries, kDescriptionEntry);
    if (!pMime || pMime->data != kMimeType || !pDescription) return Fail(LoadError::NotLesson);
    QJsonParseError parseError{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(pDescription->data), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return Fail(LoadError::Damaged);
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("magic")).toString() != QLatin1String(kMagic))
        return Fail(LoadError::NotLesson);
    const QJsonValue version = root.value(QStringLiteral("formatVersion"));
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != std::floor(version.toDouble()))
        return Fail(LoadError::Damaged);
    if (version.toDouble() > kFormatVersion)
        return Fail(LoadError::NewerVersion, QString::number(version.toDouble()));
    const QJsonValue boardValue = root.value(QStringLiteral("board"));
    if (!boardValue.isObject()) return Fail(LoadError::Damaged);
    const QJsonObject board = boardValue.toObject();

    LessonState state;
    QString strBadField;
    QString strReason;
    if (!SettingsFromJson(board, state, strBadField, strReason)) {
        LoadResult result = Fail(LoadError::BadSetting, strBadField);
        result.strReason = strReason;
        return result;
    }
    const QJsonValue pictureName = board.value(QStringLiteral("picture"));
    if (!pictureName.isUndefined()) {
        const ArchiveEntry* pPicture =
            pictureName.isString() ? FindEntry(entries, pictureName.toString().toStdString())
                                   : nullptr;
        if (!pPicture || !DecodePng(pPicture->data, state.picture))
            return Fail(LoadError::BadPicture);
    }
    std::string strBad;
    if (!ValidateState(state, &strBad))
        return Fail(LoadError::BadSetting, QString::fromStdString(strBad));

    if (version.toDouble() < 2) {
        // The first version kept only the picture: it becomes the board's bottom object, over
        // the world rectangle the board showed when it was drawn. That is the mapping its axes
        // were drawn for; files written before that was kept were drawn at the lesson's own.
        if (!pictureName.isUndefined()) {
            const ArchiveEntry* pPicture = FindEntry(entries, pictureName.toString().toStdString());
            state.scene.Add(
                board::PictureObject{BoardRect(PictureMapping(board, state)),
                                     std::make_shared<const std::string>(pPicture->data)});
        }
    } else if (const QJsonValue sceneName = board.value(QStringLiteral("scene"));
               !sceneName.isUndefined()) {
        const ArchiveEntry* pScene =
            sceneName.isString() ? FindEntry(entries, sceneName.toString().toStdString()) : nullptr;
        if (!pScene) return Fail(LoadError::BadScene);
        board::PictureBlobs blobs;
        for (std::size_t i = 0; i < kMaxScenePictures; ++i) {
            const ArchiveEntry* pPicture = FindEntry(entries, ScenePictureEntry(i));
            if (!pPicture) break;
            if (!IsBoardPicturePng(pPicture->data)) return Fail(LoadError::BadPicture);
            blobs.push_back(std::make_shared<const std::string>(pPicture->data));
        }
        board::SceneJsonLimits limits;
        limits.nMaxPictures = kMaxScenePictures;
        const board::SceneJsonResult result =
            board::SceneFromJson(pScene->data, blobs, state.scene, limits);
        if (result.error == board::SceneJsonError::BadPicture) return Fail(LoadError::BadPicture);
        if (!result.Ok())
            return Fail(LoadError::BadScene, QString::fromStdString(result.strDetail));
    }
    // A later lesson whose objects are none but whose picture holds a drawing (as builds wrote
    // that kept the drawing only in the picture): the picture is the bottom object, as for the
    // first version, instead of a board opened empty. The picture of an empty board adds nothing.
    if (version.toDouble() >= 2 && state.scene.objects.empty() && !pictureName.isUndefined() &&
        PictureHoldsDrawing(state)) {
        const ArchiveEntry* pPicture = FindEntry(entries, pictureName.toString().toStdString());
        state.scene.Add(board::PictureObject{BoardRect(PictureMapping(board, state)),
                                             std::make_shared<const std::string>(pPicture->data)});
    }
    stateOut = std::move(state);
    return LoadResult{};
}

FileStatus SaveLessonFile(const QString& strPath, const LessonState& state) {
    if (TargetKind(QFile::encodeName(strPath).toStdString()) == FileStatus::NotRegular)
        return FileStatus::NotRegular;
    QByteArray bytes;
    const FileStatus encoded = EncodeLessonChecked(state, bytes);
    if (encoded != FileStatus::Ok) return encoded;
    return WriteFileReplacing(QFile::encodeName(strPath).toStdString(),
                              std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

LoadResult LoadLessonFileNative(const std::string& strNativePath, LessonState& state) {
    // A lesson is far smaller than the archive limit; a larger file is not read into memory.
    std::string data;
    switch (ReadRegularFile(strNativePath, ArchiveLimits{}.nMaxArchiveBytes, data)) {
    case FileStatus::Ok:
        break;
    case FileStatus::TooLarge:
        return Fail(LoadError::TooLarge);
    default:
        return Fail(LoadError::CannotRead);
    }
    return DecodeLesson(QByteArray::fromStdString(data), state);
}

LoadResult LoadLessonFile(const QString& strPath, LessonState& state) {
    return LoadLessonFileNative(QFile::encodeName(strPath).toStdString(), state);
}

QString SaveErrorMessage(FileStatus status, const QString& strPath) {
    const QString strName = QFileInfo(strPath).fileName();
    switch (status) {
    case FileStatus::Ok:
        return QString();
    case FileStatus::NotRegular:
        return QString::fromUtf8(doctext::kNotRegularTarget).arg(strName);
    case FileStatus::TooLarge:
        return QString::fromUtf8(doctext::kLessonTooLarge)
            .arg(strName, QString::number(ArchiveLimits{}.nMaxTotalBytes >> 20),
                 QString::number(ArchiveLimits{}.nMaxEntryBytes >> 20));
    default:
        return QString::fromUtf8(doctext::kCannotSave).arg(strName);
    }
}

QString LoadErrorMessage(const LoadResult& result, const QString& strPath) {
    const QString strName = QFileInfo(strPath).fileName();
    auto text = [&](const char* psz) { return QString::fromUtf8(psz).arg(strName); };
    switch (result.error) {
    case LoadError::None:
        return QString();
    case LoadError::CannotRead:
        return text(doctext::kCannotRead);
    case LoadError::NotLesson:
        return text(doctext::kNotLesson);
    case LoadError::Damaged:
        return text(doctext::kDamaged);
    case LoadError::TooLarge:
        return text(doctext::kTooLarge);
    case LoadError::UnsafeName:
        return text(doctext::kUnsafeName);
    case LoadError::NewerVersion:
        return QString::fromUtf8(doctext::kNewerVersion).arg(strName, result.strDetail);
    case LoadError::BadPicture:
        return text(doctext::kBadPicture);
    case LoadError::BadScene:
        return text(doctext::kBadScene);
    case LoadError::BadSetting:
        if (!result.strReason.isEmpty())
            return QString::fromUtf8(doctext::kBadSettingWhy)
                .arg(strName, result.strDetail, result.strReason);
        return QString::fromUtf8(doctext::kBadSetting).arg(strName, result.strDetail);
    }
    return text(doctext::kDamaged);
}

} // namespace calquor::document
