/*
 * Turns a template id into a picture the compositor can read: the id gives a name, the name a
 * resource path, and the PNG found there is decoded and brought to 32-bit pixels. keptTemplates
 * gives a source a cache of its own, while keptResourceTemplate has one cache for the whole
 * process, guarded by a mutex.
 */
#include "ScreenTemplates.h"

#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

#define LUMAPLATE_TEMPLATE_NAME(id, templ, steps, name, caption, columns) #templ,
constexpr const char* TemplateNames[TemplateCount] = {
    LUMAPLATE_SCREEN_ROWS(LUMAPLATE_TEMPLATE_NAME)};
#undef LUMAPLATE_TEMPLATE_NAME

[[noreturn]] void fail(TemplateId id, const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("template %1: %2").arg(templateName(id), what).toStdString());
}

} // namespace

QString templateName(TemplateId id)
{
    return QString::fromLatin1(TemplateNames[int(id)]);
}

QImage decodeResourceTemplate(TemplateId id)
{
    const QString path = QStringLiteral(":/templates/%1.png").arg(templateName(id));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(id, QStringLiteral("%1 is not built into the program").arg(path));
    QImageReader reader(&file, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        fail(id, QStringLiteral("cannot decode %1 (%2)").arg(path, reader.errorString()));
    return image;
}

QImage compositingTemplate(const QImage& decoded)
{
    if (decoded.format() == QImage::Format_RGB32 || decoded.format() == QImage::Format_ARGB32)
        return decoded;
    return decoded.convertToFormat(QImage::Format_ARGB32);
}

TemplateSource keptTemplates(TemplateSource source)
{
    // std::function copies its callable, so the array is shared: copies of the returned source
    // fill and read the same cache.
    auto kept = std::make_shared<std::array<QImage, TemplateCount>>();
    return [source = std::move(source), kept](TemplateId id) {
        QImage& picture = (*kept)[std::size_t(id)];
        // A null picture marks an empty slot. If source throws, the assignment never happens and
        // the slot stays empty.
        if (picture.isNull()) picture = compositingTemplate(source(id));
        return picture;
    };
}

QImage keptResourceTemplate(TemplateId id)
{
    static QMutex lock;
    static std::array<QImage, TemplateCount> kept;
    // Held while decoding too, so a second thread asking for the same template waits and then
    // finds it kept.
    const QMutexLocker locker(&lock);
    QImage& picture = kept[std::size_t(id)];
    if (picture.isNull()) picture = compositingTemplate(decodeResourceTemplate(id));
    return picture; // shared, not copied: nobody writes to a template
}
