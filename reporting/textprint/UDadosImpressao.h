#pragma once
// The main window's two report-printer settings queries on its classic
// database DbOrvalis: RelatorP (one RELATORP row by Sistema, OpcaoMenu and
// ConfigLocal) and RlPadrao (every RLPADRAO row). Every text report hands
// them to FConfiguraImpressao; the settings window reopens RelatorP after a
// save. They live for the whole run.
class TConsulta;

class TDadosImpressao {
public:
  static TConsulta* RelatorP();
  static TConsulta* RlPadrao();
  // Forgets both queries (the connections were pointed at another database).
  static void PDescarta();
};
