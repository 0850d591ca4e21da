// The module has no main loop of its own: the page creates the program and hands it the
// presses (web_program.cpp).
int main() { return 0; }
