/*
 * Checks objects that live in the test's own process and the registry file that maps an identifier
 * to a server program. The first group installs a factory with ScopedFactory, creates the object
 * by its identifier and calls it directly, with no second process. The second group registers and
 * removes programs and compares the resulting text of the file, or asks for objects whose entry
 * cannot be started. A factory counts only while its ScopedFactory lives, and the path of the
 * registry file is a setting of the whole process, which the fixture points to the test's own
 * folder and resets afterwards.
 */
#include "automation_testing.h"

#include <QDir>
#include <QFile>

using namespace velmo;
using namespace velmo::automation;
using velmo::automation::testkit::raised;
using velmo::test::readFile;
using velmo::test::writeFile;

namespace objectstest {

class InProcess : public testkit::RegistryTest {};
class RegistryFile : public testkit::RegistryTest {
protected:
    // registerServer wants a file that exists and is executable; what the script does is of no
    // interest to these tests.
    QString program(const QString& name) { return script(name, "exit 0"); }
};

} // namespace objectstest

using namespace objectstest;

TEST_F(InProcess, FactoryObjectAnswersElaboraAndErroreWithoutRegardToCase)
{
    QList<Variant> codes;
    // The factory and the function inside it hold references to codes, which is therefore declared
    // first and outlives them.
    const ScopedFactory fake(QStringLiteral("Velmo.Fake"), [&] {
        return std::make_shared<FunctionObject>([&](const Variant& code, Variant& params) {
            codes << code;
            // Writes into the caller's array when there is one; the checks below tell from this
            // text whether the change was visible outside.
            if (params.isArray())
                params(0) = Variant("cambiato");
            return Variant::list({ 0, "", code });
        });
    });

    ObjectPtr object = createObject(QStringLiteral("VELMO.FAKE"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->errore().identical(Variant(0)));
    EXPECT_TRUE(object->property(QStringLiteral("errore")).identical(Variant(0)));

    // By reference: the caller sees what the server changed.
    Variant params = Variant::list({ "PROTOCOLLO", "SELECT 1" });
    const Variant reply = object->Elabora(Variant::integer(110), params);
    // The function returns the code as third element, so this shows that an Integer 110 arrives as
    // an Integer and is not widened to a Long on the way.
    EXPECT_EQ(reply.at(2).varType(), static_cast<int>(VarType::Integer));
    EXPECT_EQ(params.at(0).text(), QStringLiteral("cambiato"));

    // By value: a const array stays as it was.
    const Variant fixed = Variant::list({ "PROTOCOLLO" });
    // The same function writes to element 0 here too, so the unchanged text shows that it worked
    // on a copy.
    object->Elabora(Variant("testo"), fixed);
    EXPECT_EQ(fixed.at(0).text(), QStringLiteral("PROTOCOLLO"));
    EXPECT_EQ(codes.size(), 2);

    object->setProperty(QStringLiteral("ERRORE"), Variant(5));
    EXPECT_EQ(object->property(QStringLiteral("Errore")).toInt32(), 5);
    // A name the object does not know raises an error both when read and when set; setting it does
    // not create a property.
    const auto unknown = raised([&] { object->property(QStringLiteral("Nessuna")); });
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->number(), errors::NotSupported);
    EXPECT_EQ(raised([&] { object->setProperty(QStringLiteral("Nessuna"), Variant(1)); })->number(),
        errors::NotSupported);
}

TEST_F(InProcess, FailedCreationRaises429WithTheReason)
{
    struct Case {
        const char* name;
        Factory factory;
        QString reason;
    };
    // A factory can fail in three ways: by returning no object, with a run-time error or with a
    // standard exception. The caller sees the same error number for all three. The 7 of the second
    // case does not come through, only its text does.
    const Case cases[] = {
        { "no object", [] { return ObjectPtr(); }, QString() },
        { "run-time error", []() -> ObjectPtr { throw RuntimeError(7, QStringLiteral("Memoria esaurita")); },
            QStringLiteral("Memoria esaurita") },
        { "other exception", []() -> ObjectPtr { throw std::runtime_error("guasto"); }, QStringLiteral("guasto") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew in each turn and gone at its end, so the cases do not meet under the same
        // identifier.
        const ScopedFactory failing(QStringLiteral("Velmo.Failing"), c.factory);
        const auto e = raised([] { createObject(QStringLiteral("Velmo.Failing")); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), errors::CannotCreateObject);
        EXPECT_TRUE(e->description().contains(QStringLiteral("Velmo.Failing")));
        EXPECT_TRUE(e->description().contains(c.reason));
    }
}

TEST_F(InProcess, UnknownIdentifierRaises429)
{
    for (const QString& id : { QStringLiteral("Nessuno.Server"), QString() }) {
        const auto e = raised([&] { createObject(id); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), errors::CannotCreateObject);
        EXPECT_FALSE(e->description().isEmpty());
    }
    {
        // The object is created but never called, so it needs no function.
        const ScopedFactory gone(QStringLiteral("Velmo.Gone"), [] { return std::make_shared<FunctionObject>(nullptr); });
        EXPECT_TRUE(createObject(QStringLiteral("Velmo.Gone")));
    }
    // The factory went away with the block above, which makes the identifier unknown again.
    EXPECT_EQ(raised([] { createObject(QStringLiteral("Velmo.Gone")); })->number(), errors::CannotCreateObject);
}

TEST_F(InProcess, FactoryComesBeforeTheRegistryFile)
{
    // The entry points to a program that does not exist. Were the file asked first, the creation
    // would fail, so its success shows the order.
    ASSERT_TRUE(writeFile(registry(), "CRONARO=/nonexistent/cronaro\n"));
    const ScopedFactory fake(QStringLiteral("Cronaro"), [] { return std::make_shared<FunctionObject>(nullptr); });
    EXPECT_TRUE(createObject(QStringLiteral("CRONARO")));
}

TEST_F(RegistryFile, RegisterReplacesAndUnregisterRemovesOnlyThatIdentifier)
{
    // The comment line and the entry of another server have to come through both operations
    // unchanged.
    ASSERT_TRUE(writeFile(registry(), "# servers of this workstation\nALTRO=/opt/altro\n"));
    const QString first = program(QStringLiteral("cronaro"));
    const QString second = program(QStringLiteral("cronaro2"));
    // The path used below goes through sub and back, so the folder has to exist.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("sub"))));

    QString error;
    ASSERT_TRUE(registerServer(QStringLiteral("CRONARO"), first, &error)) << error.toStdString();
    EXPECT_EQ(registeredProgram(QStringLiteral("cronaro")), first);
    // A later registration, in any case, replaces the earlier one.
    ASSERT_TRUE(registerServer(QStringLiteral("Cronaro"), dir.file(QStringLiteral("sub/../cronaro2")), &error));
    // The path is stored in its cleaned form, without the detour through sub.
    EXPECT_EQ(registeredProgram(QStringLiteral("CRONARO")), second);
    // The line written as CRONARO is gone and the new one stands at the end, spelled as in the
    // last registration.
    EXPECT_EQ(readFile(registry()),
        "# servers of this workstation\nALTRO=/opt/altro\nCronaro=" + second.toUtf8() + "\n");

    ASSERT_TRUE(unregisterServer(QStringLiteral("cronaro"), &error));
    EXPECT_TRUE(registeredProgram(QStringLiteral("CRONARO")).isEmpty());
    EXPECT_EQ(registeredProgram(QStringLiteral("altro")), QStringLiteral("/opt/altro"));
    EXPECT_EQ(readFile(registry()), "# servers of this workstation\nALTRO=/opt/altro\n");
    // Nothing to remove is no failure.
    EXPECT_TRUE(unregisterServer(QStringLiteral("cronaro")));
}

TEST_F(RegistryFile, RefusesBadIdentifiersAndMissingPrograms)
{
    const QString ok = program(QStringLiteral("server"));
    const QString notExecutable = dir.file(QStringLiteral("data.txt"));
    ASSERT_TRUE(writeFile(notExecutable, "text"));
    struct Case {
        const char* name;
        QString id;
        QString program;
    };
    // Each case spoils one thing and keeps the other valid. The identifier over two lines would,
    // if written as it is, add a second entry B=/bin/sh to the file.
    const Case cases[] = {
        { "empty identifier", QString(), ok },
        { "identifier with =", QStringLiteral("A=B"), ok },
        { "identifier with blanks around", QStringLiteral(" CRONARO"), ok },
        { "identifier over two lines", QStringLiteral("A\nB=/bin/sh"), ok },
        { "missing program", QStringLiteral("CRONARO"), dir.file(QStringLiteral("none")) },
        { "not executable", QStringLiteral("CRONARO"), notExecutable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(registerServer(c.id, c.program, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // A refused registration does not even create the file.
    EXPECT_FALSE(QFile::exists(registry()));
}

TEST_F(RegistryFile, OnlyAbsoluteExistingProgramsAreStarted)
{
    // "true" would be found on PATH and succeed in starting: it must not be run.
    ASSERT_TRUE(writeFile(registry(), "RELATIVO=true\nMANCANTE=/nonexistent/server\n"));
    for (const char* id : { "RELATIVO", "MANCANTE" }) {
        SCOPED_TRACE(id);
        const auto e = raised([&] { createObject(QString::fromLatin1(id)); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), errors::CannotCreateObject);
    }
}

TEST_F(RegistryFile, LocationComesFromTheSettingThenTheEnvironmentThenTheUserFolder)
{
    // The environment belongs to the whole process, so the old value is put back at the end. The
    // checks in between are all EXPECT, which lets the test reach that point even when one fails.
    const QByteArray saved = qgetenv("VELMO_AUTOMATION_REGISTRY");
    // The fixture has already set a path, which would win over the other two sources.
    setRegistryFile(QString());
    qunsetenv("VELMO_AUTOMATION_REGISTRY");
    EXPECT_TRUE(registryFile().endsWith(QStringLiteral("/velmo/automation.reg")));
    qputenv("VELMO_AUTOMATION_REGISTRY", "/tmp/env.reg");
    EXPECT_EQ(registryFile(), QStringLiteral("/tmp/env.reg"));
    setRegistryFile(QStringLiteral("/tmp/setting.reg"));
    EXPECT_EQ(registryFile(), QStringLiteral("/tmp/setting.reg"));
    // A null value means the variable was not set at all, which differs from one set to nothing.
    if (saved.isNull())
        qunsetenv("VELMO_AUTOMATION_REGISTRY");
    else
        qputenv("VELMO_AUTOMATION_REGISTRY", saved);
    EXPECT_EQ(callTimeout(), std::chrono::seconds(120));
}
