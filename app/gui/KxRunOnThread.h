#pragma once
// Running a call on the thread a window object lives on.
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace KxGui {

/// Runs call at once on owner's thread; from another thread, posts it there and returns.
/// Posted calls run in the order in which they were made.
template <class Call>
void Run_On_Thread_Of(QObject* owner, Call call)
{
    if (QThread::currentThread() == owner->thread()) call();
    else QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
}

} // namespace KxGui
