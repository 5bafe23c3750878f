/*
 * Supplies the show's title as a fixed string literal, valid for the whole run.
 */
namespace ostrovar {
const char* ShowTitle() {
  return "Ostrovar!!! by Zavrel Studios 2009";
}
}  // namespace ostrovar
