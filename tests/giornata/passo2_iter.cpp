#include "giornata.h"
#include "passi.h"

#include <gtest/gtest.h>

namespace velmo::giornata {

void passo2()
{
    GTEST_SKIP() << "not written yet";
}

} // namespace velmo::giornata
