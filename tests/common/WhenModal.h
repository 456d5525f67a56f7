#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the modal dialog of type Dialog that the code under test is about to
// run. Whatever act leaves open (a failed check, say) is closed afterwards, so a
// failing test never hangs in exec().
template <class Dialog> void whenModal(std::function<void(Dialog*)> act, int tries = 50)
{
    QTimer::singleShot(10, [act, tries] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (tries > 0)
                whenModal<Dialog>(act, tries - 1);
            else
                QFAIL("the expected dialog never came up");
            return;
        }
        act(d);
        if (d->isVisible()) d->reject();
    });
}
