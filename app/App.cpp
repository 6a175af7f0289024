#include "app/App.h"

int RunApp(int, char**) { return 0; }
