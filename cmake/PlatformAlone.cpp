// Linked with the whole engine archive and nothing of the game: a game symbol used by the engine
// fails this link.
int main() { return 0; }
