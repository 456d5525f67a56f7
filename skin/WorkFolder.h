#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

// The folder of one running editor or one lumaplate command: the converter's
// temp.mbm and temp.bmp and the element pictures handed to the external editor
// live there. It is made on first use under the system's temporary folder and
// removed with everything in it when its owner ends, so any number of runs from
// one program folder never see each other's files and nothing is written
// beside the executable.
class WorkFolder
{
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder, made now if this run has none yet. Throws std::runtime_error
    // naming the temporary folder and the reason when it cannot be made.
    QString path();

    // True once path() has made the folder (and remove() has not taken it away).
    bool isMade() const;

    // Deletes this run's folder and everything in it; the next path() makes a
    // new one. What cannot be deleted (a file the editor holds open) is passed
    // over silently.
    void remove();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
