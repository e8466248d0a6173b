#include "shell/startup.h"

int main(int argc, char** argv) { return shell::programMain(argc, argv); }
