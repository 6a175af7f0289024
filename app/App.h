// The program: options, the chosen backend, the main loop.
#pragma once

int RunApp(int argc, char** argv);
