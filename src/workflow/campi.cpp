#include "workflow/campi.h"

#include "core/decodifica.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

ui::TextBox* casellaSola(const QString& nome, QWidget* parent)
{
    auto* t = new ui::TextBox(nome, parent);
    t->setLocked(true);
    return t;
}

QString dataBreve(const Variant& v)
{
    if (vb::Trim(core::testoCampo(v)).isEmpty() || !vb::IsDate(v))
        return {};
    return vb::dataGGMMAAAA(vb::CDate(v));
}

} // namespace velmo::workflow
