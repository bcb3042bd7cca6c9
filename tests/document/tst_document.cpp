// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons as files, driven through a real board in a real frame: saving and opening, the save
// prompt, refused files, the command-line export, printing to PDF and inserting pictures.
#include "../board/ui/BoardTestKit.h"
#include "../platform/FifoFeeder.h"
#include "board/CVEKView.h"
#include "board/SceneRenderer.h"
#include "document/BoardOutput.h"
#include "document/CMyDoc.h"
#include "document/CPictureInserter.h"
#include "document/LessonState.h"
#include "document/PictureImage.h"
#include "document/VekArchive.h"
#include "document/VekFile.h"
#include "platform/ColorDialog.h"
#include "platform/DataExchange.h"
#include "platform/FileDialog.h"
#include "platform/MediaLoader.h"
#include "platform/Platform.h"
#include "resources/Menus.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace doc = calquor::document;
namespace board = calquor::board;

namespace {

QString U(const char* psz) {
    return QString::fromUtf8(psz);
}

// A main window with the board in it and its document, as the program builds them.
struct Lesson {
    std::unique_ptr<QMainWindow> pFrame;
    CVEKView* pView = nullptr;
    std::unique_ptr<CMyDoc> pDoc;

    Lesson() : pFrame(std::make_unique<QMainWindow>()) {
        pView = new CVEKView;
        pFrame->setCentralWidget(pView);
        pFrame->statusBar();
        pView->OnInitialUpdate();
        pDoc = std::make_unique<CMyDoc>(pFrame.get(), pView);
        pFrame->resize(900, 600);
        pFrame->show();
    }
    ~Lesson() {
        pDoc.reset();
        pFrame.reset();
    }
    void Type(int nId, const QString& str) {
        auto* pEdit = qobject_cast<QLineEdit*>(pView->Control(nId));
        QVERIFY(pEdit);
        boardtest::TypeInto(pEdit, str);
    }
    void Click(int nId) {
        auto* pButton = qobject_cast<QPushButton*>(pView->Control(nId));
        QVERIFY(pButton);
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
    void Plot(const QString& strFormula, const QString& strZoom = QStringLiteral("1")) {
        Type(1138, strFormula);
        Type(1056, strZoom);
        Click(1055);
    }
    QImage Board() const { return pView->BoardImage().copy(); }
};

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ZipOf(const std::vector<doc::ArchiveEntry>& entries) {
    std::string out;
    doc::WriteArchive(entries, out);
    return QByteArray::fromStdString(out);
}

// A lesson written by hand: the description's text and, when given, the board picture.
QByteArray LessonBytes(const QByteArray& json, const QByteArray& png = QByteArray(),
                       const char* pszMime = "application/x-calquor-lesson") {
    std::vector<doc::ArchiveEntry> entries = {{"mimetype", pszMime, false},
                                              {"lesson.json", json.toStdString(), true}};
    if (!png.isEmpty()) entries.push_back({"board.png", png.toStdString(), false});
    return ZipOf(entries);
}

QByteArray Description(const QByteArray& board, int nVersion = 1,
                       const QByteArray& magic = "calquor-lesson") {
    return "{\"magic\": \"" + magic + "\", \"formatVersion\": " + QByteArray::number(nVersion) +
           ", \"board\": {" + board + "}}";
}

QImage BoardSized(QRgb rgb) {
    QImage image(706, 442, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

void WriteFile(const QString& strPath, const QByteArray& bytes) {
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    int m_nAnswer = platform::IDOK;
    QString m_strDialogPath;

    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        platform::SetTestMode(true);
        platform::SetMessageBoxHandler(
            [this](QWidget*, const QString& strText, const QString&, unsigned) {
                m_messages << strText;
                return m_nAnswer;
            });
        platform::SetFileDialogHandler([this](QWidget*, platform::FileDialogKind, const QString&,
                                              const QString&) { return m_strDialogPath; });
    }
    void init() {
        m_messages.clear();
        m_nAnswer = platform::IDOK;
        m_strDialogPath.clear();
    }

    // A new lesson is the board a fresh start shows: its settings are the lesson defaults and
    // its picture the coordinate system.
    void newLessonIsTheFreshBoard() {
        Lesson fresh;
        doc::LessonState state = fresh.pView->SaveState();
        QVERIFY(!state.picture.IsNull());
        state.picture = doc::Picture{};
        QVERIFY(state == doc::LessonState{});
        QVERIFY(!fresh.pDoc->IsModified());
        QCOMPARE(fresh.pFrame->windowTitle(), U("无标题 - Calquor"));

        Lesson used;
        used.Plot(QStringLiteral("x*x-2"), QStringLiteral("2"));
        m_nAnswer = platform::IDNO;
        used.pDoc->OnCmdMsg(57600);
        QCOMPARE(used.Board(), fresh.Board());
        QVERIFY(used.pView->SaveState() == fresh.pView->SaveState());
        QVERIFY(!used.pDoc->IsModified());
    }

    // The board's objects tell a changed lesson: a figure shown while it is dragged does not
    // change it, an added one does, and undo back to the fresh board makes it unchanged again.
    void objectsMarkTheLessonModified() {
        Lesson lesson;
        const QImage fresh = lesson.Board().copy();
        QVERIFY(!lesson.pDoc->IsModified());
        board::FigureObject figure;
        figure.kind = board::FigureObject::Ellipse;
        figure.p0 = {-3, 2};
        figure.p1 = {1, -1};
        board::Scene preview;
        preview.Add(figure);
        lesson.pView->ShowPreview(preview);
        QVERIFY(!lesson.pDoc->IsModified());
        lesson.pView->ShowPreview(board::Scene{});
        lesson.pView->AddObject(figure);
        QVERIFY(lesson.Board() != fresh);
        QVERIFY(lesson.pDoc->IsModified());
        lesson.pView->OnEditUndo();
        QCOMPARE(lesson.Board(), fresh);
        QVERIFY(!lesson.pDoc->IsModified());
        lesson.pView->OnEditRedo();
        QVERIFY(lesson.pDoc->IsModified());
    }

    void saveAndReopenGivesTheSameBoard() {
        const QString strPath = Path(QStringLiteral("抛物线.vek"));
        QImage imgSaved;
        doc::LessonState stateSaved;
        {
            Lesson lesson;
            lesson.Plot(QStringLiteral("x*x-2"), QStringLiteral("2"));
            lesson.Click(1060); // save the function
            platform::SetColorDialogHandler(
                [](QWidget*, platform::COLORREF, platform::COLORREF* p) {
                    *p = 0x000080FF;
                    return true;
                });
            lesson.Click(1057);
            platform::SetColorDialogHandler(nullptr);
            lesson.Plot(QStringLiteral("2*x+1"), QStringLiteral("2"));
            lesson.Click(1059); // crossings
            lesson.Type(1002, QStringLiteral("1.5"));
            QVERIFY(lesson.pDoc->IsModified());
            QVERIFY(lesson.pDoc->DoSave(strPath));
            QVERIFY(!lesson.pDoc->IsModified());
            QCOMPARE(lesson.pFrame->windowTitle(), U("抛物线.vek - Calquor"));
            imgSaved = lesson.Board();
            stateSaved = lesson.pView->SaveState();
        }
        QCOMPARE(stateSaved.crossings.size(), size_t(2));
        QCOMPARE(stateSaved.dValueX, 1.5);

        Lesson reopened;
        QVERIFY(reopened.pDoc->OpenDocumentFile(strPath));
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(reopened.Board(), imgSaved);
        QVERIFY(reopened.pView->SaveState() == stateSaved);
        QCOMPARE(qobject_cast<QLineEdit*>(reopened.pView->Control(1138))->text(), U("2*x+1"));
        QCOMPARE(qobject_cast<QLineEdit*>(reopened.pView->Control(1056))->text(), U("2"));
        QCOMPARE(reopened.pFrame->windowTitle(), U("抛物线.vek - Calquor"));
        QVERIFY(!reopened.pDoc->IsModified());
        // Undo right after opening keeps the lesson's picture; the line colour came back too.
        reopened.pView->OnEditUndo();
        QCOMPARE(reopened.Board(), imgSaved);
        // The next curve joins the lesson's picture (the axes are known to fit this zoom) and
        // takes the lesson's line colour.
        const int nBlueSaved = boardtest::CountColour(imgSaved, imgSaved.rect(), 0x0000FF);
        QVERIFY(nBlueSaved > 100);
        reopened.Plot(QStringLiteral("-x"), QStringLiteral("2"));
        QVERIFY(boardtest::CountColour(reopened.Board(), reopened.Board().rect(), 0x0000FF) >
                nBlueSaved * 9 / 10);
        QVERIFY(boardtest::CountColour(reopened.Board(), reopened.Board().rect(), 0xFF8000) >
                boardtest::CountColour(imgSaved, imgSaved.rect(), 0xFF8000) + 100);
    }

    // A reopened lesson is the same board made of the same objects: zoomed after opening, its
    // curve is plotted again through the same world points, and its figure can be undone.
    void reopenedLessonPlotsAgain() {
        const QString strPath = Path(QStringLiteral("live.vek"));
        {
            // Objects put on a board never plotted on nor clicked (as a first-version lesson's
            // picture is): its first use is still to come.
            Lesson lesson;
            lesson.pView->AddObject(board::CurveObject{"x*x-2", board::Pen{}});
            QCOMPARE(lesson.pView->State().nFirstUse, 1);
            board::FigureObject figure;
            figure.kind = board::FigureObject::Circle;
            figure.p0 = {-1, 1};
            figure.p1 = {1, -1};
            lesson.pView->AddObject(figure);
            QVERIFY(lesson.pDoc->DoSave(strPath));
        }
        Lesson reopened;
        QVERIFY(reopened.pDoc->OpenDocumentFile(strPath));
        QCOMPARE(reopened.pView->State().scene.objects.size(), std::size_t(2));
        QVERIFY(std::holds_alternative<board::CurveObject>(
            *reopened.pView->State().scene.objects.front()));
        // Zoom 0.5 about the board's middle: x = 1.5 now lies 150 pixels right of it.
        reopened.Type(1056, QStringLiteral("0.5"));
        reopened.pView->ReadFields();
        const board::Mapping map = reopened.pView->State().GetMapping();
        const QImage img = reopened.Board();
        for (const double x : {-1.0, 0.5, 1.5}) {
            const int nX = int(map.PixelX(x)), nY = int(map.PixelY(x * x - 2));
            QVERIFY2(boardtest::HasColourNear(img, nX, nY, 0x0000FF),
                     qPrintable(QString::number(x)));
        }
        // The circle of radius 1 is now 100 pixels across, around the origin.
        QVERIFY(boardtest::HasColourNear(img, 350 + 100, 250, 0x0000FF));
        QVERIFY(!boardtest::HasColourNear(img, 350 + 50, 250 - 5, 0x0000FF));
        // The first plot after opening adds to the lesson's board.
        reopened.Plot(QStringLiteral("x"), QStringLiteral("0.5"));
        QCOMPARE(reopened.pView->State().scene.objects.size(), std::size_t(3));
        reopened.pView->OnEditUndo();
        // It is an object like any other: undo after a new figure takes that one only.
        board::FigureObject point;
        point.p0 = point.p1 = {0.5, 0.5};
        reopened.pView->AddObject(point);
        reopened.pView->OnEditUndo();
        QCOMPARE(reopened.pView->State().scene.objects.size(), std::size_t(2));
    }

    // A file of an earlier version leaves settings out: they take their defaults.
    void missingSettingsTakeDefaults() {
        const QString strPath = Path(QStringLiteral("old.vek"));
        WriteFile(strPath, LessonBytes(Description("\"formula\": \"sin(x)\"")));
        Lesson lesson;
        QVERIFY(lesson.pDoc->OpenDocumentFile(strPath));
        doc::LessonState expected;
        expected.strFormula = "sin(x)";
        // Without a picture the board shows its coordinate system, as a new lesson does.
        doc::LessonState state = lesson.pView->SaveState();
        QVERIFY(!state.picture.IsNull());
        state.picture = doc::Picture{};
        QVERIFY(state == expected);
    }

    void savePrompt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("save") << int(platform::IDYES) << true << true;
        QTest::newRow("discard") << int(platform::IDNO) << false << true;
        QTest::newRow("cancel") << int(platform::IDCANCEL) << false << false;
    }
    // "新建" on a changed board asks first; the answer decides what happens to the board.
    void savePrompt() {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, cleared);
        const QString strPath = Path(QStringLiteral("prompt-%1.vek").arg(answer));
        Lesson lesson;
        Lesson fresh;
        lesson.Plot(QStringLiteral("x*x-2"));
        const QImage imgPlotted = lesson.Board();
        QVERIFY(lesson.pDoc->IsModified());
        m_nAnswer = answer;
        m_strDialogPath = strPath;
        lesson.pDoc->OnCmdMsg(57600);
        QCOMPARE(m_messages, QStringList{U("是否保存对“无标题”的修改？")});
        QCOMPARE(QFile::exists(strPath), saved);
        QCOMPARE(lesson.Board(), cleared ? fresh.Board() : imgPlotted);
        QCOMPARE(lesson.pDoc->IsModified(), !cleared);
        if (saved) {
            doc::LessonState state;
            QVERIFY(doc::LoadLessonFile(strPath, state).Ok());
            QCOMPARE(doc::ToImage(state.picture), imgPlotted);
        }
    }

    // Closing the window asks the same; cancel keeps it open, an unchanged board closes at once.
    void closingAsksToSave() {
        Lesson lesson;
        QVERIFY(lesson.pFrame->close());
        QVERIFY(m_messages.isEmpty());

        Lesson changed;
        changed.Plot(QStringLiteral("x"));
        m_nAnswer = platform::IDCANCEL;
        QVERIFY(!changed.pFrame->close());
        QVERIFY(changed.pFrame->isVisible());
        QCOMPARE(m_messages.size(), 1);
        m_nAnswer = platform::IDNO;
        QVERIFY(changed.pFrame->close());
        QCOMPARE(m_messages.size(), 2);
    }

    void typingInAFieldChangesTheLesson_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::newRow("formula, save") << 1138 << "x*x-2" << int(platform::IDYES);
        QTest::newRow("zoom, save") << 1056 << "3" << int(platform::IDYES);
        QTest::newRow("value of x, save") << 1002 << "1.5" << int(platform::IDYES);
        QTest::newRow("formula, cancel") << 1138 << "sin(x)" << int(platform::IDCANCEL);
    }
    // A field typed into but not yet used by any command belongs to the lesson too: closing asks
    // to save it, and saving stores what was typed.
    void typingInAFieldChangesTheLesson() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, answer);
        const QString strPath = Path(QStringLiteral("typed-%1-%2.vek").arg(field).arg(answer));
        Lesson lesson;
        const QImage imgFresh = lesson.Board();
        QVERIFY(!lesson.pDoc->IsModified());
        lesson.Type(field, text);
        QCOMPARE(lesson.Board(), imgFresh);
        QVERIFY(lesson.pDoc->IsModified());

        m_nAnswer = answer;
        m_strDialogPath = strPath;
        QCOMPARE(lesson.pFrame->close(), answer == platform::IDYES);
        QCOMPARE(m_messages, QStringList{U("是否保存对“无标题”的修改？")});
        QCOMPARE(QFile::exists(strPath), answer == platform::IDYES);
        if (answer != platform::IDYES) {
            QVERIFY(lesson.pFrame->isVisible());
            QVERIFY(lesson.pDoc->IsModified());
            QCOMPARE(qobject_cast<QLineEdit*>(lesson.pView->Control(field))->text(), text);
            return;
        }
        QVERIFY(!lesson.pDoc->IsModified());
        doc::LessonState state;
        QVERIFY(doc::LoadLessonFile(strPath, state).Ok());
        const QString strStored =
            field == 1138 ? QString::fromStdString(state.strFormula)
                          : platform::FormatDouble(field == 1056 ? state.dZoom : state.dValueX);
        QCOMPARE(strStored, text);

        // Opening shows the lesson in the fields without counting as an edit.
        Lesson reopened;
        QVERIFY(reopened.pDoc->OpenDocumentFile(strPath));
        QCOMPARE(qobject_cast<QLineEdit*>(reopened.pView->Control(field))->text(), text);
        QVERIFY(!reopened.pDoc->IsModified());
    }

    // A save that fails half-way (here: the file-size limit of the process) leaves the old
    // file exactly as it was and no half-written file beside it.
    void failedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("lesson.vek"));
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"));
        QVERIFY(lesson.pDoc->DoSave(strPath));
        const QByteArray old = ReadFile(strPath);
        QVERIFY(old.size() > 2048);

        lesson.Plot(QStringLiteral("sin(x)"));
        struct rlimit limitOld {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limitOld), 0);
        const auto pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limitSmall = limitOld;
        limitSmall.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limitSmall), 0);
        const bool bSaved = lesson.pDoc->DoSave(strPath);
        setrlimit(RLIMIT_FSIZE, &limitOld);
        std::signal(SIGXFSZ, pfnOld);

        QVERIFY(!bSaved);
        QCOMPARE(
            m_messages,
            QStringList{U("无法保存“lesson.vek”。原有文件保持不变。请检查磁盘空间和写入权限。")});
        QCOMPARE(ReadFile(strPath), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("lesson.vek")});
        QVERIFY(lesson.pDoc->IsModified());
    }

    // "另存为图片" writes the board painted from its objects at the screen's size; a write cut
    // short keeps the old picture.
    void saveAsPictureWritesTheBoard() {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("board.png"));
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"));
        m_strDialogPath = dir.filePath(QStringLiteral("board"));
        lesson.pDoc->OnCmdMsg(32901);
        QVERIFY(m_messages.isEmpty());
        const QSize sizeScreen = QGuiApplication::primaryScreen()->size();
        const QImage picture = QImage(strPath).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), sizeScreen);
        // Exactly the window's board painted from its objects at that size, never a picture of
        // a picture.
        QCOMPARE(picture, calquor::board::RenderBoardImage(lesson.pView->State(), sizeScreen));
        // The board as the window shows it, at the screen's size: the curve where the window
        // draws it (not a blank board of the settings alone).
        const calquor::board::BoardViewport viewport = calquor::board::ViewportFor(sizeScreen);
        const calquor::board::Mapping map = lesson.pView->State().GetMapping();
        const int nReach = int(std::ceil(viewport.dScale)) + 1;
        for (const double x : {-1.5, 0.0, 1.0}) {
            const QPointF pt((map.PixelX(x) + 0.5 - viewport.rcBoard.left()) * viewport.dScale,
                             (map.PixelY(x * x - 2) + 0.5 - viewport.rcBoard.top()) *
                                 viewport.dScale);
            bool bBlue = false;
            for (int dy = -nReach; dy <= nReach; ++dy)
                for (int dx = -nReach; dx <= nReach; ++dx) {
                    const QRgb rgb = picture.pixel(int(pt.x()) + dx, int(pt.y()) + dy);
                    bBlue = bBlue || (qBlue(rgb) > 150 && qRed(rgb) < 130 && qGreen(rgb) < 130);
                }
            QVERIFY2(bBlue, qPrintable(QString::number(x)));
        }
        const QByteArray old = ReadFile(strPath);

        lesson.Plot(QStringLiteral("sin(x)"));
        struct rlimit limitOld {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limitOld), 0);
        const auto pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limitSmall = limitOld;
        limitSmall.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limitSmall), 0);
        lesson.pDoc->OnCmdMsg(32901);
        setrlimit(RLIMIT_FSIZE, &limitOld);
        std::signal(SIGXFSZ, pfnOld);
        QCOMPARE(m_messages, QStringList{U("无法保存图片“board.png”。请检查磁盘空间和写入权限。")});
        QCOMPARE(ReadFile(strPath), old);
    }

    void specialTargetsAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("command");
        const struct {
            const char* pszName;
            int nCommand;
        } commands[] = {{"保存", 57603}, {"另存为", 57604}, {"另存为图片", 32901}};
        for (const char* pszKind : {"fifo", "folder", "socket", "device"})
            for (const auto& command : commands)
                QTest::newRow(qPrintable(U(pszKind) + ' ' + U(command.pszName)))
                    << QString::fromLatin1(pszKind) << command.nCommand;
    }
    // A name that is a FIFO, a folder, a socket or a device (a link to /dev/null stands in for
    // one) is refused with a message before anything is written, and stays what it was.
    void specialTargetsAreRefused() {
        QFETCH(QString, kind);
        QFETCH(int, command);
        QTemporaryDir dir;
        // The file dialog adds the type's extension to a name without one.
        const QString strName =
            command == 32901 ? QStringLiteral("target.png") : QStringLiteral("target.vek");
        const QString strTarget = dir.filePath(strName);
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"));
        if (command == 57603) {
            // "保存" writes to the lesson's own name, which has turned into something else.
            QVERIFY(lesson.pDoc->DoSave(strTarget));
            QVERIFY(QFile::remove(strTarget));
            lesson.Plot(QStringLiteral("sin(x)"));
        }
        const QByteArray target = QFile::encodeName(strTarget);
        int nSocket = -1;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(target.constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(strTarget));
        } else if (kind == QLatin1String("socket")) {
            nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            QVERIFY(size_t(target.size()) < sizeof addr.sun_path);
            std::copy(target.begin(), target.end(), addr.sun_path);
            QCOMPARE(::bind(nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), strTarget));
        }
        struct stat before {};
        QCOMPARE(::stat(target.constData(), &before), 0);
        m_messages.clear();
        m_strDialogPath = strTarget;
        lesson.pDoc->OnCmdMsg(command);
        if (nSocket >= 0) ::close(nSocket);
        QCOMPARE(m_messages,
                 QStringList{U("无法保存“%1”：它不是普通文件（而是设备、管道、套接字或文件夹），"
                               "不能用文件替换它。")
                                 .arg(strName)});
        struct stat after {};
        QCOMPARE(::stat(target.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        // Nothing was left beside it, and a refused lesson save leaves the lesson changed.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
            QStringList{strName});
        if (command != 32901) QVERIFY(lesson.pDoc->IsModified());
    }

    void messagesShowFileNamesAsWritten_data() {
        QTest::addColumn<int>("command"); // 0: open the file
        QTest::newRow("open refused") << 0;
        QTest::newRow("save refused") << 57604;
        QTest::newRow("picture refused") << 32901;
    }
    // A file name that looks like HTML (a red warning and a picture) is shown as written in the
    // real message box: its text is plain, never rendered.
    void messagesShowFileNamesAsWritten() {
        QFETCH(int, command);
        QTemporaryDir dir;
        const QString strName = command == 32901 ? U("<font color=red>警告<img src=x.png>.png")
                                                 : U("<font color=red>警告<img src=x.png>.vek");
        const QString strPath = dir.filePath(strName);
        if (command == 0)
            WriteFile(strPath, "not a lesson");
        else
            QVERIFY(QDir().mkdir(strPath)); // refused as a target: a message names it
        Lesson lesson;
        QString strShown;
        Qt::TextFormat format = Qt::RichText;
        Qt::TextFormat labelFormat = Qt::RichText;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox) return;
            strShown = pBox->text();
            format = pBox->textFormat();
            if (auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                labelFormat = pLabel->textFormat();
            pBox->done(0);
        });
        timer.start();
        platform::SetMessageBoxHandler(nullptr);
        if (command == 0) {
            lesson.pDoc->OpenDocumentFile(strPath);
        } else {
            m_strDialogPath = strPath;
            lesson.pDoc->OnCmdMsg(command);
        }
        initTestCase(); // the test's own message handler again
        QVERIFY2(strShown.contains(strName), qPrintable(strShown));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(labelFormat, Qt::PlainText);
    }

    void brokenFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = LessonBytes(Description("\"zoom\": 2"), Png(BoardSized(0xFFFF00)));
        const QString strNot = U("无法打开“broken.vek”：这不是 Calquor 文件。");
        const QString strDamaged = U("无法打开“broken.vek”：文件已损坏或不完整。");
        const QString strLarge = U("无法打开“broken.vek”：文件中的内容大得不合理，可能已损坏。");
        const QString strPicture = U("无法打开“broken.vek”：文件中的绘图板图片已损坏或大小不对。");
        auto setting = [](const char* psz) {
            return U("无法打开“broken.vek”：文件中的设置“%1”无效。").arg(U(psz));
        };
        auto settingWhy = [](const char* psz, const char* pszWhy) {
            return U("无法打开“broken.vek”：文件中的设置“%1”无效：%2").arg(U(psz), U(pszWhy));
        };
        QByteArray hugePng = Png(BoardSized(0xFF0000));
        // The header claims 100000 x 100000 pixels.
        hugePng.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
        std::vector<doc::ArchiveEntry> many;
        // One entry more than a lesson may hold, and a description larger than an entry may be.
        const int nTooMany = int(doc::ArchiveLimits{}.nMaxEntries) + 1;
        many.reserve(nTooMany);
        for (int i = 0; i < nTooMany; ++i)
            many.push_back({std::string("e").append(std::to_string(i)), "x", true});

        QTest::newRow("empty") << QByteArray() << strNot;
        QTest::newRow("text") << QByteArray("x*x-2\n") << strNot;
        QTest::newRow("truncated") << good.left(good.size() / 2) << strDamaged;
        QTest::newRow("last bytes cut") << good.left(good.size() - 3) << strDamaged;
        QTest::newRow("wrong magic") << LessonBytes(Description("", 1, "geogebra")) << strNot;
        QTest::newRow("other zip")
            << LessonBytes(Description(""), {}, "application/epub+zip") << strNot;
        QTest::newRow("no description") << ZipOf({{"mimetype", doc::kMimeType, false}}) << strNot;
        QTest::newRow("not json") << LessonBytes("{\"magic\": ") << strDamaged;
        QTest::newRow("newer version")
            << LessonBytes(Description("", 7))
            << U("无法打开“broken.vek”：它由更新版本的 Calquor 保存（格式版本 7），请升级本程序。");
        QTest::newRow("zip bomb")
            << LessonBytes(Description("\"formula\": \"x\"") +
                           QByteArray(qsizetype(doc::ArchiveLimits{}.nMaxEntryBytes) + 1, ' '))
            << strLarge;
        QTest::newRow("many entries") << ZipOf(many) << strLarge;
        QTest::newRow("dot dot") << ZipOf({{"mimetype", doc::kMimeType, false},
                                           {"../lesson.json", "{}", true}})
                                 << U("无法打开“broken.vek”：文件中含有不安全的路径名。");
        QTest::newRow("picture of wrong size")
            << LessonBytes(Description("\"picture\": \"board.png\""),
                           Png(QImage(100, 100, QImage::Format_RGB32)))
            << strPicture;
        QTest::newRow("picture claims to be huge")
            << LessonBytes(Description("\"picture\": \"board.png\""), hugePng) << strPicture;
        QTest::newRow("picture not png")
            << LessonBytes(Description("\"picture\": \"board.png\""), "GIF89a.......")
            << strPicture;
        QTest::newRow("picture missing")
            << LessonBytes(Description("\"picture\": \"nothere.png\"")) << strPicture;
        QTest::newRow("zoom NaN") << LessonBytes(Description("\"zoom\": \"NaN\""))
                                  << setting("zoom");
        // JSON has no infinity: a number too large to hold makes the description unreadable.
        QTest::newRow("zoom infinite") << LessonBytes(Description("\"zoom\": 1e999")) << strDamaged;
        // A zoom the board refuses is refused with the zoom field's own reason.
        QTest::newRow("zoom zero") << LessonBytes(Description("\"zoom\": 0"))
                                   << settingWhy("zoom", "缩放倍数不能为0，请输入一个非零的数。");
        QTest::newRow("zoom negative")
            << LessonBytes(Description("\"zoom\": -2")) << settingWhy("zoom", "缩放倍数必须是正数");
        QTest::newRow("axes zoom negative") << LessonBytes(Description("\"axesZoom\": -0.5"))
                                            << settingWhy("axesZoom", "缩放倍数必须是正数");
        QTest::newRow("centre far away")
            << LessonBytes(Description("\"originX\": 1e200")) << setting("originX");
        QTest::newRow("pen huge") << LessonBytes(Description("\"penWidth\": 1e9"))
                                  << setting("penWidth");
        QTest::newRow("speed not whole")
            << LessonBytes(Description("\"morphSpeed\": 1.5")) << setting("morphSpeed");
        QTest::newRow("formula not text")
            << LessonBytes(Description("\"formula\": [1]")) << setting("formula");
        QTest::newRow("crossings too many")
            << LessonBytes(Description("\"crossings\": [1,2,3,4,5,6,7,8,9,10,11]"))
            << setting("crossings");
    }
    // Each broken file says why, and the board, its settings and the title stay as they were.
    void brokenFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString strPath = Path(QStringLiteral("broken.vek"));
        WriteFile(strPath, bytes);
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"), QStringLiteral("2"));
        const QImage imgBefore = lesson.Board();
        const doc::LessonState stateBefore = lesson.pView->SaveState();
        QVERIFY(!lesson.pDoc->OpenDocumentFile(strPath));
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(lesson.Board(), imgBefore);
        QVERIFY(lesson.pView->SaveState() == stateBefore);
        QVERIFY(lesson.pDoc->PathName().isEmpty());
        QCOMPARE(lesson.pFrame->windowTitle(), U("无标题 - Calquor"));
    }

    void missingFileIsRefused() {
        Lesson lesson;
        QVERIFY(!lesson.pDoc->OpenDocumentFile(Path(QStringLiteral("nothere.vek"))));
        QCOMPARE(m_messages, QStringList{U("无法打开“nothere.vek”：文件不存在或不能读取。")});
    }

    void droppedFileOpens() {
        const QString strPath = Path(QStringLiteral("dropped.vek"));
        {
            Lesson lesson;
            lesson.Plot(QStringLiteral("x"));
            QVERIFY(lesson.pDoc->DoSave(strPath));
        }
        Lesson lesson;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(strPath)});
        const QPoint pt(100, 100);
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lesson.pFrame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lesson.pFrame.get(), &drop);
        QTRY_COMPARE(lesson.pDoc->PathName(), QFileInfo(strPath).absoluteFilePath());
        QCOMPARE(lesson.pFrame->windowTitle(), U("dropped.vek - Calquor"));
    }

    // The exported picture is the board the window shows: a formula typed and plotted there
    // (painted from its curve, antialiased, so the curve lies where the window draws it), and a
    // lesson with crossings, a saved function and a changed background (pixel for pixel).
    void exportMatchesTheBoard() {
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"), QStringLiteral("2"));
        const QString strOut = Path(QStringLiteral("formula.png"));
        QCOMPARE(QProcess::execute(QStringLiteral(CALQUOR_BINARY),
                                   {"--export", strOut, "--formula", "x*x-2", "--zoom", "2"}),
                 0);
        const QImage exported = QImage(strOut).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(exported.size(), lesson.Board().size());
        const auto blueNear = [](const QImage& img, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb rgb = img.pixel(x + dx, y + dy);
                    if (qBlue(rgb) > 180 && qRed(rgb) < 110 && qGreen(rgb) < 110) return true;
                }
            return false;
        };
        const calquor::board::Mapping map{2.0, 0.0, 0.0};
        for (const double x : {-2.5, -1.0, 0.0, 0.5, 1.5, 3.0}) {
            const int nX = int(map.PixelX(x));
            const int nY = int(map.PixelY(x * x - 2));
            QVERIFY2(blueNear(lesson.Board(), nX, nY), qPrintable(QString::number(x)));
            QVERIFY2(blueNear(exported, nX, nY), qPrintable(QString::number(x)));
        }
        // Away from the curve both show the same blank board.
        QCOMPARE(exported.pixel(600, 60) & 0xFFFFFF, lesson.Board().pixel(600, 60) & 0xFFFFFF);

        lesson.Click(1060);
        platform::SetColorDialogHandler([](QWidget*, platform::COLORREF, platform::COLORREF* p) {
            *p = 0x00E0FFE0;
            return true;
        });
        lesson.Click(1064);
        platform::SetColorDialogHandler(nullptr);
        lesson.Plot(QStringLiteral("sin(x)"), QStringLiteral("2"));
        lesson.Click(1059);
        const QString strLesson = Path(QStringLiteral("export.vek"));
        QVERIFY(lesson.pDoc->DoSave(strLesson));
        const QString strLessonOut = Path(QStringLiteral("lesson.png"));
        QCOMPARE(QProcess::execute(QStringLiteral(CALQUOR_BINARY),
                                   {"--export", strLessonOut, strLesson}),
                 0);
        QCOMPARE(QImage(strLessonOut).convertToFormat(QImage::Format_RGB32), lesson.Board());
    }

    void exportRefusesBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        const QString strOut = QStringLiteral("refused.png");
        QTest::newRow("no source") << QStringList{"--export", strOut};
        QTest::newRow("two sources") << QStringList{"--export", strOut, "a.vek", "--formula", "x"};
        QTest::newRow("no output") << QStringList{"a.vek", "--export"};
        QTest::newRow("zoom zero")
            << QStringList{"--export", strOut, "--formula", "x", "--zoom", "0"};
        QTest::newRow("zoom word")
            << QStringList{"--export", strOut, "--formula", "x", "--zoom", "big"};
        QTest::newRow("zoom nan") << QStringList{"--export", strOut,   "--formula",
                                                 "x",        "--zoom", "nan"};
        QTest::newRow("zoom negative")
            << QStringList{"--export", strOut, "--formula", "x", "--zoom", "-2"};
        QTest::newRow("centre too far") << QStringList{"--export", strOut,  "--formula", "x",
                                                       "--zoom",   "1e-10", "--centre",  "1e300,0"};
        // Targets that are not regular files stay what they are.
        QTest::newRow("target fifo") << QStringList{"--export", "fifo", "--formula", "x"};
        QTest::newRow("target folder") << QStringList{"--export", ".", "--formula", "x"};
        QTest::newRow("target full device")
            << QStringList{"--export", "/dev/full", "--formula", "x"};
        QTest::newRow("target null device")
            << QStringList{"--export", "/dev/null", "--formula", "x"};
        QTest::newRow("lesson fifo") << QStringList{"--export", strOut, "fifo"};
        QTest::newRow("centre one number")
            << QStringList{"--export", strOut, "--formula", "x", "--centre", "1"};
        QTest::newRow("zoom with a lesson")
            << QStringList{"--export", strOut, "a.vek", "--zoom", "2"};
        QTest::newRow("unknown option")
            << QStringList{"--export", strOut, "--formula", "x", "--colour"};
        QTest::newRow("formula without export") << QStringList{"--formula", "x"};
        QTest::newRow("formula unreadable") << QStringList{"--export", strOut, "--formula", "x**"};
        QTest::newRow("lesson missing") << QStringList{"--export", strOut, "nothere.vek"};
        QTest::newRow("lesson broken") << QStringList{"--export", strOut, "broken.txt"};
    }
    // One line saying why, status 2, and no picture written.
    void exportRefusesBadArguments() {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("broken.txt")), "not a lesson");
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(CALQUOR_BINARY), args);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        const QString strError = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(strError.startsWith(QStringLiteral("calquor: ")), qPrintable(strError));
        QCOMPARE(strError.count(QLatin1Char('\n')), 1);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("refused.png"))));
        struct stat st {};
        QCOMPARE(::stat(fifo.constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
            (QStringList{"broken.txt", "fifo"}));
    }

    // A picture whose final write fails (here the file-size limit of the process, as a full disk
    // would) is an error: status 1 and one line, and no picture, whole or cut, is left.
    void exportThatCannotBeWrittenFails() {
        QTemporaryDir dir;
        QTemporaryDir runtime;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/bin/sh"),
                      {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" --export big.png --formula x",
                       QStringLiteral(CALQUOR_BINARY)});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString strError = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(strError.startsWith(U("calquor: 无法写入")), qPrintable(strError));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Names that are not valid UTF-8 (here Latin-1 bytes) open and are written under exactly
    // their bytes: the lesson is read and the picture lands under the name given.
    void exportKeepsNamesThatAreNotUtf8() {
        QTemporaryDir dir;
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"), QStringLiteral("2"));
        const QByteArray lessonName = "le\xe7on\xff.vek";
        const QByteArray outName = "tableau \xe9\xe9.png";
        QVERIFY(lesson.pDoc->DoSave(dir.filePath(QStringLiteral("utf8.vek"))));
        const QByteArray lessonBytes = ReadFile(dir.filePath(QStringLiteral("utf8.vek")));
        {
            const QByteArray path = QFile::encodeName(dir.path()) + '/' + lessonName;
            FILE* pFile = std::fopen(path.constData(), "wb");
            QVERIFY(pFile);
            QCOMPARE(std::fwrite(lessonBytes.constData(), 1, size_t(lessonBytes.size()), pFile),
                     size_t(lessonBytes.size()));
            QCOMPARE(std::fclose(pFile), 0);
        }
        // The names go to the program as bytes, through the shell's printf.
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral("/bin/sh"),
                      {"-c",
                       "exec \"$0\" --export \"$(printf 'tableau \\351\\351.png')\" "
                       "\"$(printf 'le\\347on\\377.vek')\"",
                       QStringLiteral(CALQUOR_BINARY)});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QByteArrayList names;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(QFile::encodeName(dir.path()).toStdString())))
            names << QByteArray::fromStdString(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (QByteArrayList{lessonName, outName, "utf8.vek"}));
        const QByteArray outPath = QFile::encodeName(dir.path()) + '/' + outName;
        QImage picture;
        {
            FILE* pFile = std::fopen(outPath.constData(), "rb");
            QVERIFY(pFile);
            QByteArray png(1 << 20, '\0');
            png.resize(qsizetype(std::fread(png.data(), 1, size_t(png.size()), pFile)));
            std::fclose(pFile);
            QVERIFY(picture.loadFromData(png, "PNG"));
        }
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), lesson.Board());
    }

    // Printing to a PDF file needs no printer: one page with the board and its caption.
    void printToPdfMakesOnePage() {
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"));
        const QString strPdf = Path(QStringLiteral("board.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(strPdf);
        QVERIFY(lesson.pDoc->PrintTo(printer));
        const QByteArray pdf = ReadFile(strPdf);
        QVERIFY(pdf.startsWith("%PDF-"));
        const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        QCOMPARE(QString::fromLatin1(pdf).count(page), 1);
        const QStringList caption = lesson.pDoc->Caption();
        QCOMPARE(caption.first(), U("Y = x*x-2"));
        QCOMPARE(caption.last(),
                 U("日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    void boardFillsThePageWithSquarePixels_data() {
        QTest::addColumn<QRect>("page");
        QTest::newRow("portrait") << QRect(0, 0, 9000, 12000);
        QTest::newRow("landscape") << QRect(100, 50, 12000, 9000);
        QTest::newRow("small") << QRect(0, 0, 300, 300);
    }
    void boardFillsThePageWithSquarePixels() {
        QFETCH(QRect, page);
        const int nCaption = page.height() / 10;
        const QRect rc = doc::BoardRectOnPage(QSize(706, 442), page, nCaption);
        QVERIFY(page.contains(rc));
        QVERIFY(rc.bottom() < page.bottom() - nCaption + 1);
        // Square pixels: the same scale across and down, to within the rounding of one pixel.
        QVERIFY(std::abs(rc.width() * 442.0 / 706.0 - rc.height()) <= 1.0);
        // Largest: it touches the sides or the caption's room.
        QVERIFY(rc.width() >= page.width() - 1 || rc.height() >= page.height() - nCaption - 2);
    }

    void insertPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "pic.png" << QByteArray("PNG");
        QTest::newRow("jpeg") << "pic.jpg" << QByteArray("JPEG");
        QTest::newRow("bmp") << "pic.bmp" << QByteArray("BMP");
        QTest::newRow("svg") << "pic.svg" << QByteArray("SVG");
    }
    // The picture lands where the board is clicked, its transparent parts keep the board, and
    // one undo takes it away.
    void insertPicture() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString strPath = Path(name);
        if (format == "SVG") {
            WriteFile(strPath, "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                               "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/></svg>");
        } else {
            QImage image(40, 20, QImage::Format_ARGB32);
            image.fill(format == "PNG" ? Qt::transparent : Qt::white);
            QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
            QVERIFY(image.save(strPath, format.constData()));
        }
        Lesson lesson;
        lesson.Plot(QStringLiteral("x*x-2"));
        const QImage imgBefore = lesson.Board();
        m_strDialogPath = strPath;
        lesson.pDoc->OnCmdMsg(57856);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(lesson.pDoc->PictureInserter()->IsPlacing());
        QCOMPARE(lesson.pFrame->statusBar()->currentMessage(),
                 U("在绘图板上单击要放置图片的位置；按 Esc 取消"));
        // The press reaches the view, as a real click does: the board lets the mouse through.
        QTest::mouseClick(lesson.pView, Qt::LeftButton, Qt::NoModifier,
                          lesson.pView->Control(1000)->geometry().topLeft() + QPoint(100, 300));
        QVERIFY(!lesson.pDoc->PictureInserter()->IsPlacing());
        QVERIFY(lesson.pFrame->statusBar()->currentMessage().isEmpty());
        const QColor centre = lesson.Board().pixelColor(110, 310);
        QVERIFY2(centre.red() > 230 && centre.green() < 30 && centre.blue() < 30,
                 qPrintable(centre.name()));
        if (format == "PNG" || format == "SVG")
            QCOMPARE(lesson.Board().copy(120, 300, 20, 20), imgBefore.copy(120, 300, 20, 20));
        QCOMPARE(lesson.Board().copy(0, 0, 100, 442), imgBefore.copy(0, 0, 100, 442));
        lesson.pView->OnEditUndo();
        QCOMPARE(lesson.Board(), imgBefore);
    }

    void insertRefusesWhatIsNoPicture() {
        const QString strPath = Path(QStringLiteral("notes.png"));
        WriteFile(strPath, "these are notes, not a picture");
        Lesson lesson;
        QVERIFY(!lesson.pDoc->PictureInserter()->BeginInsert(strPath));
        QCOMPARE(m_messages,
                 QStringList{U("无法读取图片“notes.png”。支持的格式有 PNG、JPEG、SVG 和 BMP。")});
        QVERIFY(!lesson.pDoc->PictureInserter()->IsPlacing());
    }

    // A FIFO would hold the whole program waiting for a writer and a device would be read without
    // end: only a regular file of a sane size is read, and the others are named in the message.
    void insertRefusesSpecialAndHugeFiles() {
        const QString strFifo = Path(QStringLiteral("管道.png"));
        QVERIFY(::mkfifo(QFile::encodeName(strFifo).constData(), 0600) == 0);
        // A reader that waits gets a real picture and would take it: the test does not hang.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(&buffer, "PNG"));
        }
        CFifoFeeder feeder(strFifo, png);
        const QString strZero = Path(QStringLiteral("zero.png"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strZero));
        const QString strHuge = Path(QStringLiteral("huge.png"));
        {
            QFile huge(strHuge);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            huge.write(png); // a picture at its start, sparse beyond
            QVERIFY(huge.resize(qint64(65) << 20));
        }
        const struct {
            QString strPath;
            QString strMessage;
        } cases[] = {
            {strFifo, U("“管道.png”不是普通文件（而是设备、管道或套接字），不能作为图片插入。")},
            {strZero, U("“zero.png”不是普通文件（而是设备、管道或套接字），不能作为图片插入。")},
            {strHuge, U("图片文件“huge.png”太大（65 MB），最大只能是 64 MB。")},
        };
        Lesson lesson;
        for (const auto& c : cases) {
            m_messages.clear();
            QVERIFY(!lesson.pDoc->PictureInserter()->BeginInsert(c.strPath));
            QCOMPARE(m_messages, QStringList{c.strMessage});
            QVERIFY(!lesson.pDoc->PictureInserter()->IsPlacing());
        }
    }

    // Printing comes from the media module; without it each print command says why, once, and
    // no dialog is left waiting. (Last: the module stays switched off for this process.)
    void printCommandsWithoutTheModuleSayWhy() {
        platform::SetMediaModuleForTests(nullptr);
        Lesson lesson;
        for (int nId : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP}) {
            m_messages.clear();
            QVERIFY(lesson.pDoc->OnCmdMsg(nId));
            QCOMPARE(m_messages, QStringList{U("无法打印：本机缺少打印组件（calquor_media）。")});
        }
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
