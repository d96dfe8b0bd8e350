/*
 * Reads and writes report-printer settings rows with bound-parameter queries on one connection. A
 * lookup opens its query, and FLeLinha() turns the current row into a TConfigRelatorio. Both
 * writers take the same path: begin a transaction, ask existe() whether the keyed row is there,
 * pick UPDATE or INSERT, bind the keys through chaves() and then the values, execute, and confirm
 * last. Their UPDATE texts set different columns, so saving printer fields leaves the font and
 * zoom of that row alone, and the other way round.
 */
#include "reporting/textprint/URelatorpDAO.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"

const char* const TRelatorpDAO::kPadrao = "*DEFAULT*";

namespace {

// A column the dataset lacks gives an empty string instead of an error, which lets one reader
// serve tables with different columns. Trimming drops blank padding, so "COM1   " is read as
// "COM1"; the comparisons in FBuscaPadrao() depend on that.
QString texto(const TConsulta& q, const char* campo)
{
  const TCampo* c = q.FindField(QLatin1String(campo));
  return c ? c->AsString().trimmed() : QString();
}

// A missing column and a NULL both become 0, so a caller cannot tell them from a stored 0.
int inteiro(const TConsulta& q, const char* campo)
{
  const TCampo* c = q.FindField(QLatin1String(campo));
  return (c && !c->IsNull()) ? c->AsInteger() : 0;
}

// Call it after setSQL(): the names must match the :Sistema, :OpcaoMenu and :ConfigLocal
// placeholders, which each keyed statement here spells the same way.
void chaves(TConsulta& q, const QString& sistema, const QString& chave, const QString& configLocal)
{
  q.ParamByName(QStringLiteral("Sistema")).setAsString(sistema);
  q.ParamByName(QStringLiteral("OpcaoMenu")).setAsString(chave);
  q.ParamByName(QStringLiteral("ConfigLocal")).setAsString(configLocal);
}

} // namespace

// The dataset must be open and standing on a row; the cursor is not moved.
TConfigRelatorio TRelatorpDAO::FLeLinha(const TConsulta& q)
{
  TConfigRelatorio l;
  l.Sistema = texto(q, "SISTEMA");
  l.OpcaoMenu = texto(q, "OPCAOMENU");
  l.ConfigLocal = texto(q, "CONFIGLOCAL");
  l.TamanhoForm = inteiro(q, "TAMANHOFORM");
  l.LinhasCabecalho = inteiro(q, "LINHASCABECALHO");
  l.LinhasRodape = inteiro(q, "LINHASRODAPE");
  l.Porta = texto(q, "PORTA");
  l.Impressora = texto(q, "IMPRESSORA");
  l.Compressao = texto(q, "COMPRESSAO");
  l.Negrito = texto(q, "NEGRITO");
  l.Expandido = texto(q, "EXPANDIDO");
  l.XL_P = texto(q, "XL_P");
  l.EstiloWindows = texto(q, "ESTILOWINDOWS");
  l.Paisagem = texto(q, "PAISAGEM");
  l.TamFonteWin = inteiro(q, "TAMFONTEWIN");
  l.Zoom = inteiro(q, "ZOOM");
  l.NomeFonte = texto(q, "NOMEFONTE");
  l.EstiloFonte = texto(q, "ESTILOFONTE");
  return l;
}

bool TRelatorpDAO::FBusca(const QString& sistema, const QString& chave, const QString& configLocal,
                          TConfigRelatorio& linha)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select * From RelatorP           Where Sistema = :Sistema           "
                          "And OpcaoMenu = :OpcaoMenu       And ConfigLocal = :ConfigLocal "));
  chaves(q, sistema, chave, configLocal);
  q.Open();
  // On false, linha is left as the caller passed it.
  if (q.IsEmpty()) return false;
  linha = FLeLinha(q);
  return true;
}

bool TRelatorpDAO::FBuscaPadrao(const QString& sistema, const QString& chave, TConfigRelatorio& linha)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select * from RlPadrao"));
  q.Open();
  if (q.IsEmpty()) return false;
  // The match is made here on trimmed column values, exactly and with case. The arguments are not
  // trimmed, so a key passed with a trailing blank finds nothing and falls through to the first
  // row.
  for (q.First(); !q.Eof(); q.Next())
    if (texto(q, "SISTEMA") == sistema && texto(q, "OPCAOMENU") == chave) {
      linha = FLeLinha(q);
      return true;
    }
  // The loop has run past the end, so the cursor must go back before reading. The row returned
  // here carries its own SISTEMA and OPCAOMENU, not the ones asked for.
  q.First();
  linha = FLeLinha(q);
  return true;
}

bool TRelatorpDAO::existe(const QString& sistema, const QString& chave, const QString& configLocal)
{
  TConfigRelatorio ignorada;
  return FBusca(sistema, chave, configLocal, ignorada);
}

void TRelatorpDAO::PGrava(const TConfigRelatorio& l, bool local, const QString& computador)
{
  TTransacao transacao(m_conexao);
  // The row is chosen by local and computador alone; l.ConfigLocal is ignored. With computador
  // "PC1", local saves to "PC1" and otherwise to "*DEFAULT*".
  const QString configLocal = local ? computador : QString::fromLatin1(kPadrao);
  // The print dialog looks for the computer's row first, so one left behind would keep hiding the
  // default saved below. The whole row goes, its font and zoom included.
  if (!local) {
    TConsulta apaga(m_conexao);
    apaga.setSQL(QStringLiteral("DELETE FROM RELATORP               Where Sistema = :Sistema              "
                                "And OpcaoMenu = :OpcaoMenu         And ConfigLocal = :ConfigLocal  "));
    chaves(apaga, l.Sistema, l.OpcaoMenu, computador);
    apaga.ExecSQL();
  }
  TConsulta q(m_conexao);
  // Tests the row about to be written, not the one just deleted, and runs on the same connection
  // as the transaction.
  if (existe(l.Sistema, l.OpcaoMenu, configLocal)) {
    q.setSQL(QStringLiteral(
      "UPDATE RELATORP SET NUMERORELATORIO = :NUMERORELATORIO, TAMANHOFORM = :TAMANHOFORM, "
      "LINHASRODAPE = :LINHASRODAPE, LINHASCABECALHO = :LINHASCABECALHO, PORTA = :PORTA, "
      "COMPRESSAO = :COMPRESSAO, NEGRITO = :NEGRITO, EXPANDIDO = :EXPANDIDO, XL_P = :XL_P, "
      "ESTILOWINDOWS = :ESTILOWINDOWS, PAISAGEM = :PAISAGEM, IMPRESSORA = :IMPRESSORA "
      "WHERE SISTEMA = :Sistema AND OPCAOMENU = :OpcaoMenu AND CONFIGLOCAL = :ConfigLocal"));
  } else {
    q.setSQL(QStringLiteral(
      "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, LINHASRODAPE, "
      "LINHASCABECALHO, PORTA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, ESTILOWINDOWS, PAISAGEM, IMPRESSORA) "
      "VALUES (:Sistema, :OpcaoMenu, :ConfigLocal, :NUMERORELATORIO, :TAMANHOFORM, :LINHASRODAPE, "
      ":LINHASCABECALHO, :PORTA, :COMPRESSAO, :NEGRITO, :EXPANDIDO, :XL_P, :ESTILOWINDOWS, :PAISAGEM, :IMPRESSORA)"));
  }
  // Both statements use the same parameter names, so a column added to one must be added to the
  // other and bound here.
  chaves(q, l.Sistema, l.OpcaoMenu, configLocal);
  q.ParamByName(QStringLiteral("NUMERORELATORIO")).setAsInteger(0);
  q.ParamByName(QStringLiteral("TAMANHOFORM")).setAsInteger(l.TamanhoForm);
  q.ParamByName(QStringLiteral("LINHASRODAPE")).setAsInteger(l.LinhasRodape);
  q.ParamByName(QStringLiteral("LINHASCABECALHO")).setAsInteger(l.LinhasCabecalho);
  q.ParamByName(QStringLiteral("PORTA")).setAsString(l.Porta);
  q.ParamByName(QStringLiteral("COMPRESSAO")).setAsString(l.Compressao);
  q.ParamByName(QStringLiteral("NEGRITO")).setAsString(l.Negrito);
  q.ParamByName(QStringLiteral("EXPANDIDO")).setAsString(l.Expandido);
  q.ParamByName(QStringLiteral("XL_P")).setAsString(l.XL_P);
  q.ParamByName(QStringLiteral("ESTILOWINDOWS")).setAsString(l.EstiloWindows);
  q.ParamByName(QStringLiteral("PAISAGEM")).setAsString(l.Paisagem);
  q.ParamByName(QStringLiteral("IMPRESSORA")).setAsString(l.Impressora);
  q.ExecSQL();
  // Reached only when every statement succeeded; an exception leaves the scope without confirming.
  transacao.confirmar();
}

void TRelatorpDAO::PGravaFonteZoom(const QString& sistema, const QString& opcaoMenu, const QString& configLocal,
                                   int tamFonteWin, int zoom, const QString& nomeFonte, const QString& estiloFonte)
{
  TTransacao transacao(m_conexao);
  TConsulta q(m_conexao);
  if (existe(sistema, opcaoMenu, configLocal)) {
    q.setSQL(QStringLiteral(
      "UPDATE RELATORP SET TAMFONTEWIN = :TAMFONTEWIN, ZOOM = :ZOOM, NOMEFONTE = :NOMEFONTE, "
      "ESTILOFONTE = :ESTILOFONTE WHERE SISTEMA = :Sistema AND OPCAOMENU = :OpcaoMenu AND CONFIGLOCAL = :ConfigLocal"));
  } else {
    // A row born here gets no printer columns. Those left NULL are read back by inteiro() as 0.
    q.setSQL(QStringLiteral(
      "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMFONTEWIN, ZOOM, NOMEFONTE, "
      "ESTILOFONTE) VALUES (:Sistema, :OpcaoMenu, :ConfigLocal, 0, :TAMFONTEWIN, :ZOOM, :NOMEFONTE, :ESTILOFONTE)"));
  }
  chaves(q, sistema, opcaoMenu, configLocal);
  q.ParamByName(QStringLiteral("TAMFONTEWIN")).setAsInteger(tamFonteWin);
  q.ParamByName(QStringLiteral("ZOOM")).setAsInteger(zoom);
  q.ParamByName(QStringLiteral("NOMEFONTE")).setAsString(nomeFonte);
  q.ParamByName(QStringLiteral("ESTILOFONTE")).setAsString(estiloFonte);
  q.ExecSQL();
  transacao.confirmar();
}
