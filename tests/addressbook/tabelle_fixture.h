#pragma once
// The reference-table editors on the shared session and a protocol database of their
// own rows (a fixture of a test gives them in righeDiProva).

#include "addressbook/registrazioni.h"
#include "support/sessione_fixture.h"

#include <QApplication>

namespace velmo::test {

class TabelleFixture : public SessioneFixture {
protected:
    TabelleFixture() { schema = {QStringLiteral("protocollo.sql")}; }

    void SetUp() override
    {
        SessioneFixture::SetUp();
        core::gOperatore.Ufficio.clear();
        core::gOperatore.Abilitazioni.clear();
        core::gOperatore.AbilPrivacy.clear();
        core::gParametri.CodiceASL.clear();
        addressbook::registraFormRubrica();
        area.resize(1100, 760);
    }

    // The form as its menu item opens it.
    template <class F>
    F& apri(const QString& nome)
    {
        return apriForm<F>(nome);
    }

    QString messaggioStato() const { return statoBarra(); }
    // Writes (code 120) the server received.
    int scritture() const
    {
        int n = 0;
        for (const Chiamata& c : *chiamate)
            n += c.codice == 120;
        return n;
    }
    static QString fuoco()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

} // namespace velmo::test
