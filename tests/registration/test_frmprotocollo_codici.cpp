#include "protocollo_fixture.h"
