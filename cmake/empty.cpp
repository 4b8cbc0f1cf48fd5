// Placeholder so an empty game folder still forms a library.
