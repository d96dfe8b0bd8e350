/*
 * Lays out cheques and their copies as lines and columns of text, and supplies the data for them.
 * The printing functions keep no state: they receive the engine, the bank's form and the values,
 * and write strictly from top to bottom, since each vertical offset counts from the item before.
 * TEmissaoChequesBO finds the form, lists the cheques of an account, reads one again by its key
 * and marks the printed ones. The read and the marking share one key condition, so both address
 * the same cheque.
 */
#include "registers/emissaocheques/UEmissaoCheques.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "finance/cheques/UChemiti.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace impressaocheque {

namespace {
// n empty lines, each ended.
void fimLinhas(TPrintFast* motor, int n)
{
  // A count of zero or less writes nothing, so a form whose offsets are zero keeps its items on
  // the same line.
  for (int i = 0; i < n; ++i) motor->PrintText({}, QString(), 0, true);
}
void texto(TPrintFast* motor, const QString& t, int coluna, bool fim = false)
{
  // A negative column is taken as the first one. Unless fim is true the line stays open and the
  // next text can join it.
  motor->PrintText({}, t, coluna < 0 ? 0 : coluna, fim);
}
} // namespace

QString FAsteriscos(const QString& texto, int coluna, int largura)
{
  // With largura 80, column 60 and the 9 characters of "1.234,56 ", the result is 80 - 4 - 69 = 7
  // asterisks. A text that already reaches the limit comes back unchanged and is never cut.
  const int falta = largura - 4 - (coluna + int(texto.size()));
  return falta > 0 ? texto + QString(falta, QLatin1Char('*')) : texto;
}

// Replaces one character by one, so the length that FLinhasExtenso splits by does not change:
// "TRÊS MILHÕES" becomes "TRES MILHOES". Lower-case accents are not handled, so the words have to
// arrive in capitals.
QString FExtensoSemAcentos(const QString& palavras)
{
  QString r = palavras;
  r.replace(QChar(0x00CA), QLatin1Char('E'));  // Ê
  r.replace(QChar(0x00C7), QLatin1Char('C'));  // Ç
  r.replace(QChar(0x00D5), QLatin1Char('O'));  // Õ
  r.replace(QChar(0x00C3), QLatin1Char('A'));  // Ã
  r.replace(QChar(0x00DC), QLatin1Char('U'));  // Ü
  return r;
}

QPair<QString, QString> FLinhasExtenso(const QString& palavras, const TFormularioCheque& f)
{
  // With largura 80 and horEsc1 10 the first line holds 68 characters. A form too narrow for even
  // one gives two empty lines.
  const int w = f.largura - f.horEsc1 - 2;
  if (w <= 0) return {};
  QString linha1 = palavras.left(w);
  QString linha2 = palavras.mid(w, 190);
  // Words shorter than the room are filled up with asterisks on the first line, and the second
  // line then holds nothing but fill.
  if (f.horEsc1 + int(linha1.size()) < f.largura - 2) {
    linha1 = FAsteriscos(linha1 + QLatin1Char(' '), f.horEsc1, f.largura);
  } else {
    // The word cut at the end of the first line goes whole to the second.
    // A first line without any blank stays cut where it is.
    const int blank = int(linha1.lastIndexOf(QLatin1Char(' ')));
    if (blank >= 0) {
      // Of 100 characters in a room of 68 with the last blank at index 60, the 7 after it move
      // down: the first line keeps 61 and the second gets 7 + 32 = 39. When the cut falls right
      // after a blank, nothing moves.
      linha2 = linha1.mid(blank + 1) + linha2;
      linha1 = linha1.left(blank + 1);
    }
  }
  linha2 = FAsteriscos(linha2 + QLatin1Char(' '), f.horEsc2, f.largura);
  return {linha1, linha2};
}

QString FMesCheque(const QDate& data)
{
  QString mes = QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(data.month(), QLocale::LongFormat);
  // "março" becomes "marco".
  mes.replace(QChar(0x00E7), QLatin1Char('c'));  // ç
  return mes.left(22);
}

// Writes the items in the fixed order number, two lines of words, payee, city, day, month and
// year. The order cannot be changed without changing the meaning of the offsets, and a vertical
// offset of zero puts an item on the line of the previous one.
void PImprimeCheque(TPrintFast* motor, const TFormularioCheque& f, const TChequeImpressao& c)
{
  // The trailing blank keeps the amount apart from the asterisks that follow it.
  const QString valor = motor->FormatNumber(QStringLiteral("###,###0.00"), c.valor).trimmed() + QLatin1Char(' ');
  const QPair<QString, QString> palavras = FLinhasExtenso(FExtensoSemAcentos(c.extenso), f);
  const QString data = c.emissao.toString(QStringLiteral("dd/MM/yyyy"));

  fimLinhas(motor, f.verNum);
  texto(motor, FAsteriscos(valor, f.horNum, f.largura), f.horNum);
  fimLinhas(motor, f.verEsc1);
  texto(motor, palavras.first, f.horEsc1);
  fimLinhas(motor, f.verEsc2);
  texto(motor, palavras.second, f.horEsc2);
  fimLinhas(motor, f.verFor);
  texto(motor, c.nominal, f.horFor);
  fimLinhas(motor, f.verCid);
  texto(motor, c.cidade, f.horCid);
  fimLinhas(motor, f.verDia);
  // Day and year are cut by position from dd/MM/yyyy: "05/03/2024" gives "05" and "2024".
  texto(motor, data.left(2), f.horDia);
  fimLinhas(motor, f.verMes);
  texto(motor, FMesCheque(c.emissao), f.horMes);
  fimLinhas(motor, f.verAno);
  texto(motor, data.mid(6, 4), f.horAno);
  // Completes the cheque to altura + 2 line ends, so that the next one starts at the same place on
  // its form. With altura 20 and offsets adding up to 15, 7 more are written, 22 in all. Offsets
  // adding up to more than that leave nothing to write here.
  fimLinhas(motor, f.altura + 2
                     - (f.verNum + f.verEsc1 + f.verEsc2 + f.verFor + f.verCid + f.verDia + f.verMes + f.verAno));
}

// The blank model is one space, not an empty string; an empty value selects the full copy.
bool FModeloCopiaCurto(const QString& modelo) { return modelo == u"W" || modelo == u" "; }

// Uses 15 line ends per copy, counting the 4 that separate it from the next.
void PImprimeCopiaCurta(TPrintFast* motor, const TCopiaCheque& c)
{
  fimLinhas(motor, 1);
  texto(motor, c.valor, 5, true);
  texto(motor, c.extenso, 5, true);
  fimLinhas(motor, 2);
  texto(motor, c.nominal, 5, true);
  texto(motor, c.historico, 25, true);
  texto(motor, QStringLiteral("OBS.: ") + c.observacao, 5, true);
  // Bank, agency and account share one line. The cut to 15 keeps them apart: with a 4-character
  // bank code the first text takes 6 + 4 + 3 + 15 = 28 columns from column 5 and ends just before
  // column 33.
  texto(motor, QStringLiteral("Banco ") + c.codBanco + QStringLiteral(" - ") + c.nomeBanco.left(15), 5);
  texto(motor, QStringLiteral("Ag. ") + c.agencia.left(15), 33);
  texto(motor, QStringLiteral("C/C. ") + c.conta, 60, true);
  texto(motor, QStringLiteral("Nº CH. ") + c.numCheque, 55, true);
  texto(motor, c.emissao, 15, true);
  fimLinhas(motor, 4);
}

QString FLinhaLocal(const QString& cidade, const QString& emissao)
{
  // emissao has to be dd/MM/yyyy, because day, month and year are taken by position. "05/03/2024"
  // gives the city, "05", the name of month 3 and "De 2024".
  return cidade + QStringLiteral("   ") + emissao.left(2) + QStringLiteral("  ")
       + TFuncoesTexto::FNomeMes(emissao.mid(3, 2).toInt()) + QStringLiteral(" De ") + emissao.mid(6, 4);
}

// Uses 20 line ends per copy, counting the 4 at the end. Each detail has its own line here, and
// the observation is not printed.
void PImprimeCopiaCompleta(TPrintFast* motor, const TCopiaCheque& c, const QString& local)
{
  fimLinhas(motor, 1);
  texto(motor, c.valor, 65, true);
  fimLinhas(motor, 1);
  texto(motor, c.extenso, 5, true);
  fimLinhas(motor, 2);
  texto(motor, c.nominal, 5, true);
  fimLinhas(motor, 1);
  texto(motor, local, 35, true);
  fimLinhas(motor, 2);
  texto(motor, QStringLiteral("Nº CH.....: ") + c.numCheque, 5, true);
  texto(motor, QStringLiteral("Banco.....: ") + c.codBanco + QStringLiteral(" - ") + c.nomeBanco.left(15), 5, true);
  texto(motor, QStringLiteral("Ag........: ") + c.agencia.left(15), 5, true);
  texto(motor, QStringLiteral("Conta.....: ") + c.conta, 5, true);
  texto(motor, QStringLiteral("Histórico.: ") + c.historico, 5, true);
  fimLinhas(motor, 4);
}

} // namespace impressaocheque

// ------------------------------------------------------------------ data

TEmissaoChequesBO::TEmissaoChequesBO(TConexaoBanco* conexao) : FConexao(conexao) {}

std::optional<TFormularioCheque> TEmissaoChequesBO::FFormulario(const QString& codBanco)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CADCHEQ WHERE CODBANCO = :CODBANCO"));
  q.ParamByName(QStringLiteral("CODBANCO")).setAsString(codBanco);
  q.Open();
  if (q.Eof()) return std::nullopt;
  // Captures the query by reference, so it is valid only while q is open on this row.
  const auto n = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); };
  TFormularioCheque f;
  f.codBanco = codBanco;
  f.largura = n("LARGURAFOR");
  f.altura = n("ALTURAFOR");
  f.horNum = n("POSHORNUM");
  f.verNum = n("POSVERNUM");
  f.verEsc1 = n("POSVERESC1");
  f.horEsc1 = n("POSHORESC1");
  f.verEsc2 = n("POSVERESC2");
  f.horEsc2 = n("POSHORESC2");
  f.verFor = n("POSVERFOR");
  f.horFor = n("POSHORFOR");
  f.verCid = n("POSVERCID");
  f.horCid = n("POSHORCID");
  f.verDia = n("POSVERDIA");
  f.horDia = n("POSHORDIA");
  f.verMes = n("POSVERMES");
  f.horMes = n("POSHORMES");
  f.verAno = n("POSVERANO");
  f.horAno = n("POSHORANO");
  return f;
}

QList<TChequeFiltrado> TEmissaoChequesBO::FFiltra(const TFiltroCheques& filtro)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT C.CODEMPRESA, C.CODBANCO, C.CODAGEN, C.CONTA, C.NUMORD, C.NUMCHEQUE,"));
  q.SQL().Add(QStringLiteral("       C.DT_EMISSAO,"));
  q.SQL().Add(QStringLiteral("       C.CODFORNEC, C.NOMINAL, C.VALORCHEQUE, C.EMITIDO, C.GERARBANCO, C.HISTORICO,"));
  q.SQL().Add(QStringLiteral("       M.OBSERVACAO, A.NOMEAGEN"));
  q.SQL().Add(QStringLiteral("  FROM CHEMITI C"));
  // Left joins keep a cheque in the list when its payment order or its agency has no row; those
  // columns then come back without a value.
  q.SQL().Add(QStringLiteral("  LEFT JOIN MOVIPAG M ON (M.NUMORD = C.NUMORD)"));
  q.SQL().Add(QStringLiteral("  LEFT JOIN AGENCIA A ON (A.CODBANCO = C.CODBANCO AND A.CODAGEN = C.CODAGEN)"));
  q.SQL().Add(QStringLiteral(" WHERE C.CODBANCO = :CODBANCO AND C.CODAGEN = :CODAGEN AND C.CONTA = :CONTA"));
  // The upper bound is the midnight after the last day and is itself excluded. For an end of
  // 31/01/2024 the limit is 01/02/2024 00:00, so a cheque of 31/01 at 18:00 is included.
  q.SQL().Add(QStringLiteral("   AND C.DT_EMISSAO >= :INICIO AND C.DT_EMISSAO < :DEPOISFIM"));
  if (!filtro.incluirImpressos)
    q.SQL().Add(QStringLiteral("   AND (C.EMITIDO = 'N' OR C.EMITIDO = '' OR C.EMITIDO IS NULL)"));
  q.ParamByName(QStringLiteral("CODBANCO")).setAsString(filtro.codBanco);
  q.ParamByName(QStringLiteral("CODAGEN")).setAsString(filtro.codAgen);
  q.ParamByName(QStringLiteral("CONTA")).setAsString(filtro.conta);
  // Dates are stored with a time of day: the whole last day belongs to the period.
  q.ParamByName(QStringLiteral("INICIO")).setAsDateTime(QDateTime(filtro.inicio, QTime(0, 0)));
  q.ParamByName(QStringLiteral("DEPOISFIM")).setAsDateTime(QDateTime(filtro.fim.addDays(1), QTime(0, 0)));
  q.Open();
  QList<TChequeFiltrado> r;
  const auto t = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
  for (; !q.Eof(); q.Next()) {
    TChequeFiltrado c;
    c.codEmpresa = t("CODEMPRESA");
    c.codAgen = t("CODAGEN");
    c.nomeAgen = t("NOMEAGEN");
    c.conta = t("CONTA");
    c.numOrd = t("NUMORD");
    c.numCheque = t("NUMCHEQUE");
    c.emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
    c.codFornec = t("CODFORNEC");
    c.nominal = t("NOMINAL");
    c.valor = q.FieldByName(QStringLiteral("VALORCHEQUE")).AsFloat();
    c.emitido = t("EMITIDO");
    c.gerarBanco = t("GERARBANCO");
    c.historico = t("HISTORICO");
    c.observacao = t("OBSERVACAO");
    r << c;
  }
  return r;
}

namespace {
// The leading blank matters, because this text is appended directly to a SELECT or an UPDATE.
const QString kEcFiltroChave = QStringLiteral(
  " WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN AND CONTA = :CONTA AND NUMCHEQUE = :NUMCHEQUE"
  " AND NUMORD = :NUMORD");

// Fills exactly the five parameters of kEcFiltroChave; a change to one needs the same change in
// the other.
void ecChaveEmParametros(TConsulta& q, const QString& codBanco, const TChaveCheque& chave)
{
  q.ParamByName(QStringLiteral("CODBANCO")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("CODAGEN")).setAsString(chave.codAgen);
  q.ParamByName(QStringLiteral("CONTA")).setAsString(chave.conta);
  q.ParamByName(QStringLiteral("NUMCHEQUE")).setAsString(chave.numCheque);
  q.ParamByName(QStringLiteral("NUMORD")).setAsString(chave.numOrd);
}
} // namespace

std::unique_ptr<TChemiti> TEmissaoChequesBO::FReleCheque(const QString& codBanco, const TChaveCheque& chave)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM CHEMITI") + kEcFiltroChave);
  ecChaveEmParametros(q, codBanco, chave);
  q.Open();
  // A cheque deleted, or looked up under an edited number, gives a null pointer, which the caller
  // has to test.
  if (q.Eof()) return nullptr;
  auto c = std::make_unique<TChemiti>();
  const auto t = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
  c->SetCodempresa(t("CODEMPRESA"));
  c->SetCodbanco(t("CODBANCO"));
  c->SetCodagen(t("CODAGEN"));
  c->SetConta(t("CONTA"));
  c->SetNumord(t("NUMORD"));
  c->SetNumcheque(t("NUMCHEQUE"));
  c->SetDt_emissao(q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime());
  c->SetCodfornec(t("CODFORNEC"));
  c->SetNominal(t("NOMINAL"));
  c->SetValorcheque(q.FieldByName(QStringLiteral("VALORCHEQUE")).AsFloat());
  c->SetEmitido(t("EMITIDO"));
  c->SetGerarbanco(t("GERARBANCO"));
  c->SetHistorico(t("HISTORICO"));
  return c;
}

int TEmissaoChequesBO::PMarcaEmitidos(const QString& codBanco, const QList<TChaveCheque>& chaves)
{
  // confirmar is reached only when every update has run; an exception on the way leaves the
  // function before it.
  TTransacao transacao(FConexao);
  int marcados = 0;
  for (const TChaveCheque& chave : chaves) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("UPDATE CHEMITI SET EMITIDO = 'S'") + kEcFiltroChave);
    ecChaveEmParametros(q, codBanco, chave);
    q.ExecSQL();
    // Adds up the rows really changed: three keys of which one finds no cheque return 2. An empty
    // list returns 0.
    marcados += int(q.RowsAffected());
  }
  transacao.confirmar();
  return marcados;
}

QString TEmissaoChequesBO::FModeloCopia()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 MODELOCOPIACH FROM PARABAN"));
  q.Open();
  // "1" is not a short model, so without a parameter row the full copy is printed. The value read
  // is not trimmed, since FModeloCopiaCurto has to see the blank model as one space.
  if (q.Eof()) return QStringLiteral("1");
  return q.Fields(0).AsString();
}

QString TEmissaoChequesBO::FCidadeFilial(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  // The inner join means that a branch whose city code is not in CIDADES gives an empty name, just
  // like an unknown branch.
  q.setSQL(QStringLiteral("SELECT C.CIDADE FROM FILIAIS F JOIN CIDADES C ON (C.CODCIDADE = F.CODCIDADE)"
                          " WHERE F.CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}
