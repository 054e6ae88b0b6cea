#pragma once
// Shared pieces of the automation tests.

#include "platform/automation/registry.h"

#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace velmo::automation::testkit {

// The error f raised, or nullopt when it raised none.
template <typename F> std::optional<RuntimeError> raised(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

// Every test gets its own registry file and the default timeout back afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { setRegistryFile(registry()); }
    void TearDown() override
    {
        setRegistryFile(QString());
        setCallTimeout(std::chrono::seconds(120));
    }
    QString registry() const { return dir.file(QStringLiteral("automation.reg")); }
    // An executable shell script in the test's folder.
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = dir.file(name);
        velmo::test::writeFile(path, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    velmo::test::WorkDir dir;
};

} // namespace velmo::automation::testkit
