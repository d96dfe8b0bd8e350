#pragma once
// The report-printer settings in the database: RELATORP, one row per module,
// report key and computer ("*DEFAULT*" for the row of every computer), and
// RLPADRAO, the standard settings shipped per module and report (read only).
#include <QString>

class TConexaoBanco;
class TConsulta;

// One settings row (RELATORP, or the RLPADRAO columns of it).
struct TConfigRelatorio {
  QString Sistema, OpcaoMenu, ConfigLocal;
  int TamanhoForm = 0, LinhasCabecalho = 0, LinhasRodape = 0;
  QString Porta, Impressora, Compressao;
  QString Negrito, Expandido, XL_P, EstiloWindows, Paisagem;
  int TamFonteWin = 0, Zoom = 0;
  QString NomeFonte, EstiloFonte;
};

class TRelatorpDAO {
public:
  static const char* const kPadrao;  // "*DEFAULT*"

  explicit TRelatorpDAO(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The current row of a RELATORP or RLPADRAO dataset (columns it lacks keep their defaults).
  static TConfigRelatorio FLeLinha(const TConsulta& consulta);

  // The row of (module, key, computer or "*DEFAULT*"); false when there is none.
  bool FBusca(const QString& sistema, const QString& chave, const QString& configLocal, TConfigRelatorio& linha);
  // The RLPADRAO row of (module, key), else its first row; false when the table is empty.
  bool FBuscaPadrao(const QString& sistema, const QString& chave, TConfigRelatorio& linha);
  // Saves the settings of the settings window in one transaction: the
  // computer's row (local), or the default row after deleting the computer's
  // own. Printer fields only; the font and zoom of an existing row stay.
  void PGrava(const TConfigRelatorio& linha, bool local, const QString& computador);
  // The preview's font and zoom for a report key, in one transaction.
  void PGravaFonteZoom(const QString& sistema, const QString& opcaoMenu, const QString& configLocal,
                       int tamFonteWin, int zoom, const QString& nomeFonte, const QString& estiloFonte);

private:
  bool existe(const QString& sistema, const QString& chave, const QString& configLocal);
  TConexaoBanco* m_conexao;
};
