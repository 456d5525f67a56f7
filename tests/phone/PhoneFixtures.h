#pragma once

#include "Controls.h"
#include "LanguageTable.h"
#include "ProgramSettings.h"
#include "System.h"
#include "TfmAbout.h"
#include "TfmMain.h"
#include "TfmPhone.h"
#include "TfmSet.h"
#include "WindowSystem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

// A phone picture: opaque in one colour, with a transparent column at each side so
// that its shape differs from its rectangle.
inline QImage phonePicture(int width, int height, QRgb colour = qRgb(200, 30, 30))
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    for (int y = 0; y < height; ++y) {
        picture.setPixel(0, y, qRgba(0, 0, 0, 0));
        picture.setPixel(width - 1, y, qRgba(0, 0, 0, 0));
    }
    return picture;
}

// A program folder with phones/list.ini. The sections are in an order no sort would
// give, and cover every way a phone can be unusable.
class PhoneFolder
{
public:
    PhoneFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("phones"));
        writeFile(QStringLiteral("list.ini"),
                  "[Tall]\nFileName=tall.png\nScreenX=40\nScreenY=100\n\n"
                  "[Missing]\nFileName=none.png\nScreenX=1\n\n"
                  "[Slate]\nFileName=slate.png\nScreenX=12\nScreenY=96\n\n"
                  "[NoFile]\nScreenX=3\n\n"
                  "[Flat]\nFileName=flat.png\n\n"
                  "[Bitmap]\nFileName=bitmap.png\n");
        addPicture(QStringLiteral("tall.png"), phonePicture(300, 500));
        addPicture(QStringLiteral("slate.png"), phonePicture(200, 400, qRgb(30, 30, 200)));
        QImage flat(220, 300, QImage::Format_RGB888);
        flat.fill(Qt::gray);
        addPicture(QStringLiteral("flat.png"), flat);
        // A BMP under a PNG name: the file exists, but it is no PNG.
        QImage bitmap(220, 300, QImage::Format_RGB888);
        bitmap.fill(Qt::green);
        QVERIFY(bitmap.save(phonesPath(QStringLiteral("bitmap.png")), "BMP"));
    }

    QString path() const { return m_dir.path(); }
    QString phonesPath(const QString& name) const { return m_dir.path() + "/phones/" + name; }

    void addPicture(const QString& name, const QImage& picture) const
    {
        QVERIFY(picture.save(phonesPath(name), "PNG"));
    }

    void writeFile(const QString& name, const QByteArray& text) const
    {
        QFile file(phonesPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
};

const QRect MainFrame(100, 200, 360, 272);

inline TfmPhone::FrameSource fixedFrame(const QRect& frame = MainFrame)
{
    return [frame] { return frame; };
}

// A phone window over a PhoneFolder of its own, beside a main window at MainFrame,
// with settings of its own: as they come, or naming the phone it shows.
struct PhoneWindow
{
    PhoneWindow() = default;
    explicit PhoneWindow(const QString& image) : settings(showing(image)) {}

    PhoneFolder folder;
    ProgramSettings settings;
    TfmPhone phone{folder.path(), settings, fixedFrame()};

private:
    static ProgramSettings showing(const QString& image)
    {
        ProgramSettings chosen;
        chosen.Image = image;
        return chosen;
    }
};

// Where the phone window of that size opens beside a main window of that frame.
inline QPoint besideMain(const QRect& mainFrame, const QSize& phone)
{
    const QRect area = availableAreaAt(mainFrame.center(), availableScreenAreas());
    return placeBeside(phone, mainFrame, area, GapToOwner).topLeft();
}

inline QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->text());
    return texts;
}

inline QImage logo()
{
    return QImage(QStringLiteral(":/pictures/LOGO.png"));
}

inline QImage filled(QRgb colour)
{
    QImage picture(176, 208, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

// Makes the window the active one after another window was. Activation is set
// directly: the test platform hands it to every window that is shown.
inline void activate(QWidget& window)
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&window);
    QVERIFY(window.isActiveWindow());
}

// Stands in for the web browser: records the addresses it is asked to open.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};
