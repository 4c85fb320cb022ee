// sudlino: the real window on the real loop and clock.
#include "qt/programm.h"

int main(int argc, char** argv) { return sudlino::sudlinoProgramm(argc, argv); }
