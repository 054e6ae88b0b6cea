#pragma once
// The demo organisation and operators, the operator forms registered, passwords hashed
// at the least cost.

#include "operators/frmoperatorinew.h"
#include "operators/registrazioni.h"
#include "shell/passwordoperatore.h"
#include "support/sessione_fixture.h"

namespace velmo::test {

class OperatoriFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        shell::impostaCostoHash(shell::CostoHash::Minimo);
        operators::registraFormOperatori();
    }

    std::unique_ptr<operators::FrmOperatoriNew> apri()
    {
        auto f = ui::makeForm<operators::FrmOperatoriNew>();
        f->activate();
        return f;
    }
    void carica(operators::FrmOperatoriNew& f, const QString& codice)
    {
        doppioClic(f, *f.LwOperatori, codice, &operators::FrmOperatoriNew::LwOperatori_DblClick);
    }
    // Captions of the enabled buttons of the form's own bar, ";"-joined.
    static QString bottoni(const operators::FrmOperatoriNew& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out.join(u';');
    }
};

} // namespace velmo::test
