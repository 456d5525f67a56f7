// Stands in for an external paint program: repaints the element file it is given
// in one colour and saves it, either over the file or by writing a new file and
// renaming it over the old one. FAKE_EDITOR_MODE: "direct", "rename" or
// "wrongsize" (one pixel wider, saved directly); FAKE_EDITOR_COLOUR: #rrggbb.
// With FAKE_EDITOR_RECORD set it only appends to that file how it was called: the
// argument count, then each argument.
#include <QColor>
#include <QFile>
#include <QImage>
#include <filesystem>

int main(int argc, char* argv[])
{
    if (const QString record = qEnvironmentVariable("FAKE_EDITOR_RECORD"); !record.isEmpty()) {
        QFile file(record);
        if (!file.open(QIODevice::Append)) return 6;
        QByteArray lines = "run " + QByteArray::number(argc - 1) + '\n';
        for (int i = 1; i < argc; ++i)
            lines += "arg:" + QString::fromLocal8Bit(argv[i]).toUtf8() + '\n';
        return file.write(lines) == lines.size() ? 0 : 6;
    }
    if (argc != 2) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = qgetenv("FAKE_EDITOR_MODE");
    QImage picture(file);
    if (picture.isNull()) return 3;
    if (mode == "wrongsize")
        picture = QImage(picture.width() + 1, picture.height(), QImage::Format_RGB888);
    picture = picture.convertToFormat(QImage::Format_RGB888);
    picture.fill(QColor(QString::fromLatin1(qgetenv("FAKE_EDITOR_COLOUR"))));
    if (mode != "rename") return picture.save(file, "BMP") ? 0 : 4;
    const QString fresh = file + QStringLiteral(".new");
    if (!picture.save(fresh, "BMP")) return 4;
    // Over the old file in one step, on Windows too (std::rename fails there when the
    // target exists).
    const auto path = [](const QString& name) {
        const QByteArray utf8 = name.toUtf8();
        return std::filesystem::path(
            std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), utf8.size()));
    };
    std::error_code failed;
    std::filesystem::rename(path(fresh), path(file), failed);
    return failed ? 5 : 0;
}
