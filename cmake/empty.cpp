// Keeps the game library non-empty while subsystem folders fill up.
namespace game_detail { int libraryAnchor = 0; }
