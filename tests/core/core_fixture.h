#pragma once
// A work folder for the writers, a pinned clock and session records put back after each
// test. The work folder is stored the way settings write it, with "\" separators.

#include "core/records.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include "platform/variant/vb.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace velmo::test {

class CoreFixture : public ::testing::Test {
protected:
    const QString stamp = QStringLiteral("12/12/2026 13:02:04");

    void SetUp() override
    {
        savedConfig_ = core::gConfig;
        savedFileLog_ = core::gLog.FileLog;
        savedFileTrace_ = core::gLog.FileTrace;
        clock::pin(QDateTime(QDate(2026, 12, 12), QTime(13, 2, 4)));
        QDir().mkpath(work.path() + QStringLiteral("temp"));
        core::gConfig.CartellaLavoro = work.path() + QStringLiteral("temp\\");
        core::gConfig.NomeComputer = QStringLiteral("PC01");
        core::gConfig.Trace = true;
        core::gLog.FileLog = core::gConfig.CartellaLavoro + QStringLiteral("LogVelmo.D12");
        core::gLog.FileTrace = core::gConfig.CartellaLavoro + QStringLiteral("TrcVelmo.D12");
    }

    void TearDown() override
    {
        core::gLog.NumeroFileTrace.reset();
        core::gConfig = savedConfig_;
        core::gLog.FileLog = savedFileLog_;
        core::gLog.FileTrace = savedFileTrace_;
        clock::unpin();
    }

    // A file of the work folder.
    QString local(const QString& name) const { return work.path() + QStringLiteral("temp/") + name; }
    QByteArray bytes(const QString& name) const { return readFile(local(name)); }
    // Lines of a file split at CR LF (the last, empty piece dropped).
    QStringList lines(const QString& name) const
    {
        QStringList l = QString::fromUtf8(bytes(name)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    QStringList logLines() const { return lines(QStringLiteral("LogVelmo.D12")); }
    QStringList traceLines() const { return lines(QStringLiteral("TrcVelmo.D12")); }

    WorkDir work;
    ui::ScriptedService& ui = scriptedUi();

private:
    core::Configurazione savedConfig_;
    QString savedFileLog_;
    QString savedFileTrace_;
};

} // namespace velmo::test
