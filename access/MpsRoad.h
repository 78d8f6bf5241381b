#pragma once
// File > Retrieve MPS Model: unloads the current model (asking first when one is loaded), lets
// the library read an MPS file behind its own dialogs, copies the model into the store, lets
// the user choose the objectives' senses, shows the statistics and offers the unbounded
// variables. Failures end with a message and no model loaded.
namespace varnix {

void LoadMpsModel();

} // namespace varnix
