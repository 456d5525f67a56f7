// Draws the pictures the editor ships and writes them into the source tree:
//   lumaplate_gen_pictures <repo-root>
// The output is committed; rerun after changing a drawing and look at the
// result. Same fonts in, same bytes out.
#include "gen_pictures.h"
#include "gen_kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

// Builds the whole list in memory, one section per phone in vector order, so a single write and a
// single size comparison cover the file.
void writePhoneList(const QString& path, const std::vector<gen::PhonePicture>& phones)
{
    QByteArray text;
    for (const auto& ph : phones) {
        // The blank line goes between sections, so the file does not start with one.
        if (!text.isEmpty()) text += "\n";
        text += "[" + ph.section.toUtf8() + "]\n";
        text += "FileName=" + ph.fileName.toUtf8() + "\n";
        text += "ScreenX=" + QByteArray::number(ph.screen.x()) + "\n";
        text += "ScreenY=" + QByteArray::number(ph.screen.y()) + "\n";
    }
    QFile f(path);
    // write() gives -1 or a smaller count on failure, and both differ from the text size. Truncate
    // drops the tail of a longer old list.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw std::runtime_error(path.toStdString() + ": " + f.errorString().toStdString());
}

// rel serves both as the path below root and as the name in the log. Failure to make the folder
// throws, which ends the run in main's handler.
void save(const QImage& img, const QDir& root, const QString& rel)
{
    // path() strips the file name, so an icon's own size folder, such as dist/icons/16x16, gets
    // made here. mkpath also succeeds when the folder already exists.
    if (!root.mkpath(QFileInfo(root.filePath(rel)).path()))
        throw std::runtime_error("cannot create the folder of " + rel.toStdString());
    gen::savePng(img, root.filePath(rel));
    std::printf("wrote %s (%dx%d)\n", qPrintable(rel), img.width(), img.height());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication is constructed, because that is where Qt picks its platform
    // plugin. A platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the constructor, which removes the options Qt itself handles from argc and
    // argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repo-root>\n", argv[0]);
        return 2;
    }
    try {
        const QDir root(QString::fromLocal8Bit(argv[1]));
        // Checked before any folder is made, so a wrong argument leaves nothing behind in that
        // place.
        if (!root.exists(QStringLiteral("CMakeLists.txt")))
            throw std::runtime_error(std::string(argv[1]) + ": not the project's root folder");
        for (const char* dir : {"resources/templates", "phones", "dist/icons"})
            if (!root.mkpath(QString::fromLatin1(dir)))
                throw std::runtime_error(std::string("cannot create ") + dir);

        save(gen::makeAccountTemplate(), root, QStringLiteral("resources/templates/SCR0.png"));
        save(gen::makeContactsTemplate(1), root, QStringLiteral("resources/templates/SCR11.png"));
        save(gen::makeContactsTemplate(2), root, QStringLiteral("resources/templates/SCR12.png"));
        save(gen::makeMenuTemplate(), root, QStringLiteral("resources/templates/SCR2.png"));
        save(gen::makeChatTemplate(), root, QStringLiteral("resources/templates/SCR3.png"));
        save(gen::makeSettingsTemplate(), root, QStringLiteral("resources/templates/SCR4.png"));
        save(gen::makeIdleTemplate(), root, QStringLiteral("resources/templates/SCR5.png"));
        save(gen::makeStartPicture(), root, QStringLiteral("resources/LOGO.png"));
        save(gen::makeFlowerEmblem(), root, QStringLiteral("resources/ICQ.png"));
        // arg() replaces both %1 marks, so 48 gives dist/icons/48x48.
        for (int size : gen::kAppIconSizes)
            save(gen::makeAppIcon(size), root,
                 QStringLiteral("dist/icons/%1x%1/org.lumaplate.Editor.png").arg(size));

        // The images and the list come from the same vector, and the list is written last, after
        // each picture it names.
        const auto phones = gen::makePhones();
        for (const auto& ph : phones)
            save(ph.image, root, QStringLiteral("phones/") + ph.fileName);
        writePhoneList(root.filePath(QStringLiteral("phones/list.ini")), phones);
        std::printf("wrote phones/list.ini (%zu phones)\n", phones.size());
    } catch (const std::exception& e) {
        // Pictures saved before the failure stay on disk. Exit code 1 means a failed run, 2 a
        // wrong command line.
        std::fprintf(stderr, "lumaplate_gen_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
