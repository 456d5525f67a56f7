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

#include <OutputTarget.h>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

QSize scrolledSize(const QSize& content, const QSize& room, int barWidth)
{
    QSize size = content;
    if (size.height() > room.height()) size.rwidth() += barWidth;
    if (size.width() > room.width()) size.rheight() += barWidth;
    return size.boundedTo(room);
}

QPoint wholeOnScreen(const QRect& window, const QList<QRect>& areas)
{
    for (const QRect& area : areas)
        if (area.contains(window)) return window.topLeft();
    if (areas.isEmpty()) return window.topLeft();
    return keepInside(window, availableAreaAt(window.center(), areas));
}

QRect placeBeside(const QSize& size, const QRect& owner, const QRect& area, int gap)
{
    const QSize outer = size.boundedTo(area.size());
    // C++ division truncates toward zero.
    const int y = owner.top() + (owner.height() - outer.height()) / 2;
    const auto placed = [&](int x) {
        return QRect(keepInside(QRect(QPoint(x, y), outer), area), outer);
    };
    const int roomRight = area.right() - owner.right();
    const int roomLeft = owner.left() - area.left();
    // The gap where there is room for it, else touching the owner.
    for (const int g : {gap, 0}) {
        if (roomRight >= outer.width() + g) return placed(owner.right() + 1 + g);
        if (roomLeft >= outer.width() + g) return placed(owner.left() - g - outer.width());
    }
    return roomLeft > roomRight ? placed(owner.left() - outer.width()) : placed(owner.right() + 1);
}

bool fitsBeside(const QSize& size, const QRect& owner, const QRect& area)
{
    return size.height() <= area.height() && (area.right() - owner.right() >= size.width() ||
                                              owner.left() - area.left() >= size.width());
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

namespace {

[[noreturn]] void failReading(const QString& path, const char* what, const QString& reason)
{
    throw FileError(
        FileFailure::CannotRead, path, {reason},
        QStringLiteral("%1: cannot %2 the file (%3)").arg(path, QLatin1String(what), reason));
}

#ifdef Q_OS_UNIX
QString kindOfNode(mode_t mode)
{
    if (S_ISDIR(mode)) return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a file");
    return QStringLiteral("it is not a regular file");
}
#endif

QString tooLarge(qint64 size, qint64 limit)
{
    return QStringLiteral("it is %1 bytes, more than the %2 bytes such a file may hold")
        .arg(size)
        .arg(limit);
}

// The file opened for reading, when it is a regular file no larger than limit.
void openRegular(QFile& in, const QString& path, qint64 limit)
{
#ifdef Q_OS_UNIX
    // Without blocking: opening a pipe with no writer would wait for ever.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) failReading(path, "open", QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString why = kindOfNode(st.st_mode);
        ::close(fd);
        failReading(path, "read", why);
    }
    if (qint64(st.st_size) > limit) {
        ::close(fd);
        failReading(path, "read", tooLarge(qint64(st.st_size), limit));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failReading(path, "open", in.errorString());
    }
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        failReading(path, "read", QStringLiteral("it is not a regular file"));
    if (!in.open(QIODevice::ReadOnly)) failReading(path, "open", in.errorString());
    if (in.size() > limit) failReading(path, "read", tooLarge(in.size(), limit));
#endif
}

} // namespace

void openFileForReading(QFile& in, const QString& path, qint64 limit)
{
    requireUsableName(path);
    openRegular(in, path, limit);
}

namespace {
// A buffer of megabytes filled at once (a long phone list) costs a page fault per
// 4 KiB page; in large pages it costs a few.
void adviseLargePages(char* data, qsizetype size)
{
#ifdef Q_OS_LINUX
    constexpr quintptr Large = 2 * 1024 * 1024;
    const quintptr begin = (quintptr(data) + Large - 1) & ~(Large - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(Large - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
} // namespace

QByteArray readFileWhole(const QString& path, qint64 limit)
{
    requireUsableName(path);
    QFile in;
    openRegular(in, path, limit);
    // Room for the size measured at opening, not for the bound: a buffer the size of
    // the bound costs its page faults even for a small file. One byte more shows a
    // file that grew since, which is then read on to one byte past the bound and
    // refused if it went past it.
    const qint64 measured = qMin(in.size(), limit);
    QByteArray bytes;
    bytes.resize(measured + 1);
    adviseLargePages(bytes.data(), bytes.size());
    const qint64 got = in.read(bytes.data(), bytes.size());
    bytes.resize(qMax<qint64>(got, 0));
    if (bytes.size() > measured && in.error() == QFileDevice::NoError)
        bytes += in.read(limit + 1 - bytes.size());
    if (in.error() != QFileDevice::NoError) failReading(path, "read", in.errorString());
    if (bytes.size() > limit) failReading(path, "read", tooLarge(bytes.size(), limit));
    return bytes;
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    writeFilesWhole({{path, bytes}});
}

namespace {

// Where a write to path lands, or a refusal naming path.
QString writeTarget(const QString& path)
{
    const lumaplate::mbm::OutputTarget target =
        lumaplate::mbm::resolveOutput(QFile::encodeName(path).toStdString());
    if (!target.refusal.empty())
        throw FileError(FileFailure::CannotWrite, path, {},
                        QStringLiteral("%1: cannot write the file: %2")
                            .arg(path, QString::fromLocal8Bit(target.refusal.c_str())));
    return QFile::decodeName(QByteArray::fromStdString(target.path));
}

// A second name for an existing file, beside it, so it can be put back in one step.
QString keepOld(const QString& target)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString kept = info.dir().filePath(
            QStringLiteral(".lumaplate-%1-%2.old")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
            return kept;
        if (errno != EEXIST) break;
    }
#else
    Q_UNUSED(target);
#endif
    return {};
}

} // namespace

void writeFilesWhole(const std::vector<std::pair<QString, QByteArray>>& files)
{
    // Every file is written to its temporary before any is committed, so a
    // failure on one leaves none of them changed.
    std::vector<std::unique_ptr<QSaveFile>> outs;
    std::vector<QString> targets;
    for (const auto& [path, bytes] : files) {
        requireUsableName(path);
        targets.push_back(writeTarget(path));
        auto out = std::make_unique<QSaveFile>(targets.back());
        // Unbuffered, so a failed write shows in write()'s count and errno still
        // holds its cause: a buffered one that fails only while commit() flushes
        // it is committed as a cut-off file (Qt 6.4).
        errno = 0;
        if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            out->write(bytes) != bytes.size())
            failWriting(*out, path, errno);
        outs.push_back(std::move(out));
    }
    // Each old file keeps a second name until the last is in place: a commit that
    // fails (a busy or read-only name) puts every earlier one back.
    struct Done
    {
        QString target;
        QString kept;                  // the old file's second name
        std::optional<QByteArray> old; // its bytes, where no second name could be made
    };
    std::vector<Done> done;
    const auto forgetKept = [&] {
        for (const Done& d : done)
            if (!d.kept.isEmpty()) QFile::remove(d.kept);
    };
    for (std::size_t i = 0; i < outs.size(); ++i) {
        Done now{targets[i], {}, {}};
        if (i + 1 < outs.size() && QFileInfo::exists(targets[i])) {
            now.kept = keepOld(targets[i]);
            if (now.kept.isEmpty()) now.old = readFileWhole(targets[i]);
        }
        errno = 0;
        if (!outs[i]->commit()) {
            const int error = errno;
            if (!now.kept.isEmpty()) QFile::remove(now.kept);
            for (auto d = done.rbegin(); d != done.rend(); ++d) {
                if (!d->kept.isEmpty()) {
                    std::rename(QFile::encodeName(d->kept).constData(),
                                QFile::encodeName(d->target).constData());
                } else if (d->old) {
                    QSaveFile back(d->target);
                    if (back.open(QIODevice::WriteOnly)) {
                        back.write(*d->old);
                        back.commit();
                    }
                } else {
                    QFile::remove(d->target);
                }
            }
            done.clear();
            failWriting(*outs[i], files[i].first, error);
        }
        done.push_back(std::move(now));
    }
    forgetKept();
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

void reuseFreedMemory()
{
#ifdef __GLIBC__
    // Fixed bounds also stop glibc from moving them as buffers come and go.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
