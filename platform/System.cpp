#include "System.h"

#include "FileError.h"
#include "FileNames.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeData>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + QDir::separator() + name;
}

QString programFileFilter(const QString& windowsFilter, const QString& name)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(name);
    return windowsFilter;
#else
    Q_UNUSED(windowsFilter);
    return name + QStringLiteral("|*");
#endif
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    if (areas.isEmpty()) areas.append(QRect(QPoint(0, 0), screenSize()));
    return areas;
}

namespace {

// How far a point lies outside a rectangle (0 inside), in squared pixels.
qint64 distanceSquared(const QPoint& p, const QRect& r)
{
    const qint64 dx = p.x() < r.left()    ? r.left() - p.x()
                      : p.x() > r.right() ? p.x() - r.right()
                                          : 0;
    const qint64 dy = p.y() < r.top()      ? r.top() - p.y()
                      : p.y() > r.bottom() ? p.y() - r.bottom()
                                           : 0;
    return dx * dx + dy * dy;
}

// The part of a window that must show for the user to drag it: its caption strip.
constexpr int CaptionStrip = 24;
constexpr int MinimumHold = 48;

} // namespace

QRect availableAreaAt(const QPoint& point, const QList<QRect>& areas)
{
    QRect best;
    qint64 bestDistance = -1;
    for (const QRect& area : areas) {
        const qint64 d = distanceSquared(point, area);
        if (bestDistance < 0 || d < bestDistance) {
            best = area;
            bestDistance = d;
        }
    }
    return best;
}

QPoint keepInside(const QRect& window, const QRect& area)
{
    const int x = qMax(area.left(), qMin(window.left(), area.right() + 1 - window.width()));
    const int y = qMax(area.top(), qMin(window.top(), area.bottom() + 1 - window.height()));
    return {x, y};
}

QRect fitInside(const QRect& wanted, const QMargins& frame, const QRect& area)
{
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QRect outer = QRect(wanted.topLeft(), wanted.size().boundedTo(room)).marginsAdded(frame);
    return QRect(keepInside(outer, area), outer.size()).marginsRemoved(frame);
}

QPoint reachablePlace(const QRect& window, const QList<QRect>& areas)
{
    const QRect caption(window.topLeft(),
                        QSize(window.width(), qMin(CaptionStrip, window.height())));
    for (const QRect& area : areas) {
        const QRect shown = caption & area;
        if (shown.height() == caption.height() &&
            shown.width() >= qMin(MinimumHold, caption.width()))
            return window.topLeft();
    }
    if (areas.isEmpty()) return window.topLeft();
    return keepInside(window, availableAreaAt(window.center(), areas));
}

namespace {

// Why a file could not be written, in plain words, and the kind of failure a window
// says in the user's language (none for other causes): a full disk, a used-up quota,
// a read-only disk and a folder without write permission each say so, where the
// system's own text may be no more than "Unknown error". errorNumber is errno taken
// right after the failed call.
struct WriteFailure
{
    std::optional<FileFailure> failure;
    QString reason;
};

WriteFailure writeFailure(const QString& systemText, int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return {FileFailure::DiskFull, QStringLiteral("the disk is full")};
#ifdef EDQUOT
    case EDQUOT:
        return {FileFailure::QuotaUsed, QStringLiteral("the disk quota is used up")};
#endif
    case EROFS:
        return {FileFailure::ReadOnlyDisk, QStringLiteral("the disk is read-only")};
    case EACCES:
    case EPERM:
        return {FileFailure::CannotWrite,
                QStringLiteral("the folder or the file cannot be written (%1)").arg(systemText)};
    default:
        break;
    }
    if (errorNumber != 0 && (systemText.isEmpty() || systemText == QLatin1String("Unknown error")))
        return {std::nullopt, QString::fromLocal8Bit(std::strerror(errorNumber))};
    return {std::nullopt, systemText};
}

[[noreturn]] void failWriting(const QSaveFile& out, const QString& path, int error)
{
    const WriteFailure why = writeFailure(out.errorString(), error);
    const QString text = QStringLiteral("%1: cannot write the file: %2").arg(path, why.reason);
    if (why.failure) throw FileError(*why.failure, path, {}, text);
    throw std::runtime_error(text.toStdString());
}

} // namespace

QByteArray readFileWhole(const QString& path)
{
    requireUsableName(path);
    QFile in(path);
    const auto fail = [&](const char* what) {
        const QString reason = in.errorString();
        throw FileError(
            FileFailure::CannotRead, path, {reason},
            QStringLiteral("%1: cannot %2 the file (%3)").arg(path, QLatin1String(what), reason));
    };
    if (!in.open(QIODevice::ReadOnly)) fail("open");
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) fail("read");
    return bytes;
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    writeFilesWhole({{path, bytes}});
}

void writeFilesWhole(const std::vector<std::pair<QString, QByteArray>>& files)
{
    // Every file is written to its temporary before any is committed, so a
    // failure on one leaves none of them changed.
    std::vector<std::unique_ptr<QSaveFile>> outs;
    for (const auto& [path, bytes] : files) {
        requireUsableName(path);
        auto out = std::make_unique<QSaveFile>(path);
        // Unbuffered, so a failed write shows in write()'s count and errno still
        // holds its cause: a buffered one that fails only while commit() flushes
        // it is committed as a cut-off file (Qt 6.4).
        errno = 0;
        if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            out->write(bytes) != bytes.size())
            failWriting(*out, path, errno);
        outs.push_back(std::move(out));
    }
    for (std::size_t i = 0; i < outs.size(); ++i) {
        errno = 0;
        if (!outs[i]->commit()) failWriting(*outs[i], files[i].first, errno);
    }
}

void openWebAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

QString droppedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile()) return {};
    // A name whose bytes are no text is handed on as it came, for the opener to refuse;
    // toLocalFile() would make it the name of another file.
    const QString kept =
        textFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (!isUsableName(kept)) return kept;
    if (!QFileInfo(url.toLocalFile()).isFile()) return {};
    return QDir::toNativeSeparators(url.toLocalFile());
}

bool useQtTranslations(const QString& localeName)
{
    static QTranslator* current = nullptr;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    if (localeName.isEmpty() || localeName == QLatin1String("en")) return false;
    auto* translator = new QTranslator;
    if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
    return true;
}

QByteArray chooseQtPlatform(const QByteArray& chosenPlatform, const QByteArray& sessionType,
                            const QByteArray& waylandDisplay, const QByteArray& x11Display,
                            bool xcbPluginPresent)
{
    if (!chosenPlatform.isEmpty()) return {};
    const bool wayland = sessionType == "wayland" || !waylandDisplay.isEmpty();
    if (wayland && !x11Display.isEmpty() && xcbPluginPresent) return QByteArrayLiteral("xcb");
    return {};
}

QByteArray chooseQtPlatform()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    const bool xcb = !platforms.entryList({QStringLiteral("*qxcb*")}, QDir::Files).isEmpty();
    return chooseQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                            qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), xcb);
}
