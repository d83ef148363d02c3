// refscout with the straightforward phases, for comparison tests.
#include "linkcheck/tests/oracle/straight_phases.h"

int main(int argc, char** argv) { return run_refscout(argc, argv, straight_phases); }
