#pragma once
// Printing of issued cheques (CHEMITI) on a bank's continuous cheque form:
// the bank's layout (CADCHEQ), the filter of the cheques of one account, the
// items of one cheque written through the text print engine at the layout's
// lines and columns, the two fixed "copy" blocks, and the marking of the
// printed cheques as issued (EMITIDO = 'S'), all of them or none.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class TConexaoBanco;
class TChemiti;
class TPrintFast;

namespace msgemissaocheque {
inline const QString kSemCheques = QStringLiteral("Não existem cheques para este banco!");
inline const QString kSemSelecao = QStringLiteral("Processo abortado. Não há cheque selecionado.");
inline const QString kConfirmaEmissao = QStringLiteral("Todos os cheques foram emitidos corretamente?");
inline const QString kErroEmissao = QStringLiteral("Ocorreu o seguinte erro ao emitir os cheques: ");
inline const QString kNenhumMarcado = QStringLiteral("Nenhum cheque foi marcado como emitido.");
inline const QString kSemFormulario =
  QStringLiteral("O banco %1 não tem formulário de cheque cadastrado.\rCadastre o formulário de cheque do banco "
                 "antes de imprimir.");
} // namespace msgemissaocheque

// The layout of one bank's cheque form (a CADCHEQ row). Every POSVER counts
// the line ends after the previous item; every POSHOR is a 0-based column.
struct TFormularioCheque {
  QString codBanco;
  int largura = 0, altura = 0;
  int horNum = 0, verNum = 0;
  int verEsc1 = 0, horEsc1 = 0;
  int verEsc2 = 0, horEsc2 = 0;
  int verFor = 0, horFor = 0;
  int verCid = 0, horCid = 0;
  int verDia = 0, horDia = 0;
  int verMes = 0, horMes = 0;
  int verAno = 0, horAno = 0;
};

// What one cheque prints: its value and the value in words, the payee (as
// the list shows it, maybe edited), the city of issue and the issue date.
struct TChequeImpressao {
  double valor = 0;
  QString extenso;
  QString nominal;
  QString cidade;
  QDate emissao;
};

// One row of the filter, in the columns the window lists.
struct TChequeFiltrado {
  QString codEmpresa, codAgen, nomeAgen, conta, numOrd, numCheque, codFornec, nominal, emitido, gerarBanco,
    historico, observacao;
  QDate emissao;
  double valor = 0;
};

struct TFiltroCheques {
  QString codBanco, codAgen, conta;
  QDate inicio, fim;        // both included
  bool incluirImpressos = false;
};

// How a marked row finds its cheque again.
struct TChaveCheque {
  QString codAgen, conta, numCheque, numOrd;
};

// Writing the items of a cheque on the form.
namespace impressaocheque {
// The text extended with "*" until column + length reaches largura - 4.
QString FAsteriscos(const QString& texto, int coluna, int largura);
// The amount in words prepared for the form: the accented capitals the
// form's printer cannot take are replaced.
QString FExtensoSemAcentos(const QString& palavras);
// The two words lines of the layout, with their fill.
QPair<QString, QString> FLinhasExtenso(const QString& palavras, const TFormularioCheque& f);
// The month of the date in words, as the form prints it (no cedilla, at most 22 characters).
QString FMesCheque(const QDate& data);
// Writes one cheque's eight items and advances to the start of the next one.
void PImprimeCheque(TPrintFast* motor, const TFormularioCheque& f, const TChequeImpressao& c);

// The fixed blocks of the copies: the short one (model "W" or blank) and the
// full one. Every text is the list's, the amount in words keeps its accents.
struct TCopiaCheque {
  QString agencia, conta, numCheque, emissao, valor, nominal, historico, observacao;
  QString codBanco, nomeBanco, extenso;
};
bool FModeloCopiaCurto(const QString& modelo);
void PImprimeCopiaCurta(TPrintFast* motor, const TCopiaCheque& c);
// `local` is the place line: city, day, month's name and year.
void PImprimeCopiaCompleta(TPrintFast* motor, const TCopiaCheque& c, const QString& local);
QString FLinhaLocal(const QString& cidade, const QString& emissao);
} // namespace impressaocheque

class TEmissaoChequesBO {
public:
  explicit TEmissaoChequesBO(TConexaoBanco* conexao);

  // The bank's layout, none when the bank has no CADCHEQ row.
  std::optional<TFormularioCheque> FFormulario(const QString& codBanco);
  // The issued cheques of the account in the period (with the unprinted ones
  // only unless incluirImpressos), in the order the database gives them.
  QList<TChequeFiltrado> FFiltra(const TFiltroCheques& filtro);
  // The cheque of that bank and key as stored now; none when it is gone.
  std::unique_ptr<TChemiti> FReleCheque(const QString& codBanco, const TChaveCheque& chave);
  // Marks the cheques as issued in one transaction of the connection: all of
  // them or, when any statement fails, none (the failure is raised). A key
  // that finds no cheque changes nothing. Returns the cheques marked.
  int PMarcaEmitidos(const QString& codBanco, const QList<TChaveCheque>& chaves);
  // PARABAN.MODELOCOPIACH ("1" when the table is empty).
  QString FModeloCopia();
  // The city of the branch's row (FILIAIS.CODCIDADE in CIDADES).
  QString FCidadeFilial(const QString& codEmpresa);

private:
  TConexaoBanco* FConexao;
};
