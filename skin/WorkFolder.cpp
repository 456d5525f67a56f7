#include "WorkFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

WorkFolder::WorkFolder() = default;

WorkFolder::~WorkFolder()
{
    remove();
}

QString WorkFolder::path()
{
    if (m_dir) return QDir::toNativeSeparators(m_dir->path());
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaplate-XXXXXX"));
    if (!dir->isValid())
        throw std::runtime_error(
            QStringLiteral("%1: cannot make a work folder there (%2)")
                .arg(QDir::toNativeSeparators(QDir::tempPath()), dir->errorString())
                .toStdString());
    m_dir = std::move(dir);
    return QDir::toNativeSeparators(m_dir->path());
}

bool WorkFolder::isMade() const
{
    return m_dir != nullptr;
}

void WorkFolder::remove()
{
    if (!m_dir) return;
    m_dir->remove();
    m_dir.reset();
}
