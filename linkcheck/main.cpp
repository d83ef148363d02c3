// refscout: checks the links, anchors and images of a set of HTML files.
#include "linkcheck/run.h"

int main(int argc, char** argv) { return run_refscout(argc, argv, indexed_phases); }
