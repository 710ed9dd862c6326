// Placeholder until the command line lands.
namespace ruvo {}
