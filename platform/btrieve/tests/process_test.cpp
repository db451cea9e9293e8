#include "btrieve_fixture.h"
