#include "giornata.h"
#include "passi.h"

#include <gtest/gtest.h>

namespace velmo::giornata {

void passo5()
{
    GTEST_SKIP() << "not written yet";
}

} // namespace velmo::giornata
