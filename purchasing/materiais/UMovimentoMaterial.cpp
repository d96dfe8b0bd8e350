/*
 * Writes and finds the stock movements of a material on behalf of the windows. A write checks the
 * operation letter and the date first, fills the procedure's parameters once and then runs it,
 * again if another transaction got in the way; an engine error ends as a message and a False.
 * Lookups use a query owned by the caller, which finds it open afterwards. Writing and searching
 * read typed dates with the same parser, so a text accepted by one is accepted by the other.
 */
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/materiais/UUltimoCustoMaterial.h"
#include "core/bd/UProcedimentoBanco.h"
#include <QDate>
#include <QStringList>

namespace {

// Firebird's first status codes of a statement refused because of a
// concurrent transaction: an update conflict (reported as a deadlock) and a
// key another transaction inserted meanwhile.
constexpr long kGdsConflito = 335544336;
constexpr long kGdsChaveDuplicada = 335544665;
// How many times a statement refused that way runs again.
constexpr int kTentativasConflito = 5;

// Decides whether running the statement again can help. A duplicate key counts just when the
// message names COMPMATERIAL, the table the movement triggers maintain; any other duplicate key is
// reported at once, because repeating the same values would not change it.
bool mvm_conflitoConcorrente(const EBancoDados& e)
{
  if (e.codigoGds() == kGdsConflito) return true;
  return e.codigoGds() == kGdsChaveDuplicada && e.mensagem().contains(QLatin1String("COMPMATERIAL"));
}

// A text in the short date format ("dd/mm/yyyy") as a date; invalid when it
// is not one. As the format in force reads it, a year of one or two digits is
// taken in the hundred years around today (the 50 before and 49 after).
QDate mvm_data(const QString& texto)
{
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (d.isValid()) return d;
  const QStringList partes = t.split(QLatin1Char('/'));
  // Just one or two digits reach the century rule below; a year of three digits, or a text without
  // exactly two slashes, gives an invalid date.
  if (partes.size() != 3 || partes[2].isEmpty() || partes[2].size() > 2) return {};
  bool ok = false;
  const int curto = partes[2].toInt(&ok);
  if (!ok || curto < 0) return {};
  // With 2025 as the current year the base is 1975 and the first guess is 1900 plus the typed
  // digits: 80 stays 1980, while 74 gives 1974, below the base, and moves to 2074. The window
  // shifts with the clock, so the same text can mean another year later on.
  const int base = QDate::currentDate().year() - 50;
  int ano = base / 100 * 100 + curto;
  if (ano < base) ano += 100;
  d = QDate::fromString(partes[0] + QLatin1Char('/') + partes[1] + QLatin1Char('/') + QString::number(ano),
                        QStringLiteral("d/M/yyyy"));
  return d;
}

// Letters other than "I" and "A" fall through to the exclusion wording, so the operation has to be
// validated before this is called.
QString mvm_verbo(const QString& operacao)
{
  if (operacao == QLatin1String("I")) return QStringLiteral("incluir");
  if (operacao == QLatin1String("A")) return QStringLiteral("alterar");
  return QStringLiteral("excluir");
}

QString mvm_prefixoErro(const QString& operacao)
{
  if (operacao == QLatin1String("I"))
    return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de inclusão  no arquivo MvGeralMat: ");
  if (operacao == QLatin1String("A"))
    return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de alteração no arquivo MvGeralMat: ");
  return QString::fromUtf8("Ocorreu o seguinte erro durante uma tentativa de exclusão  no arquivo MvGeralMat: ");
}

} // namespace

bool FVerificaCodMat(QString& codMat, TConsulta& consulta, int tecla)
{
  if (codMat.isEmpty()) return false;
  consulta.Close();
  consulta.setSQL(QStringLiteral("Select * From Materiais\nWhere CodMat = :PCodMat"));
  consulta.ParamByName(QStringLiteral("PCodMat")).setAsString(FZeroEsquerda(codMat.left(6), 6));
  consulta.Open();
  // The query is already open here, so a key other than Enter still leaves it on the material
  // while the result is False. A code such as "1234567" opens the query on "123456" but is never
  // confirmed, and codMat stays as typed.
  if (tecla != kTeclaEnterMaterial || codMat.size() > 6 || consulta.IsEmpty()) return false;
  codMat = FZeroEsquerda(codMat, 6);
  return true;
}

bool FGrava_MvGeralMat(TProcedimentoBanco* procedimento, const QString& codEmpresa, const QString& codMat,
                       const QString& codGrade, const QString& dataMovimento, const QString& tipoAgente,
                       const QString& codigoAgente, const QString& tipoMov, const QString& documento,
                       double quantidade, double precoCusto, double precoEntrada, const QString& turno,
                       const QString& operacao)
{
  if (operacao != QLatin1String("I") && operacao != QLatin1String("A") && operacao != QLatin1String("E")) {
    TMessageUtil::FInformacao(QString::fromUtf8("Foi passada uma Operação inválida para a função ") +
                              QStringLiteral("\"FGrava_MvGeralMat\" !"));
    return false;
  }
  const QDate data = mvm_data(dataMovimento);
  if (!data.isValid()) {
    TMessageUtil::FInformacao(QStringLiteral("Erro ao tentar ") + mvm_verbo(operacao) + QStringLiteral(" na MvGeral: ") +
                              QString::fromUtf8("\"A Data do Movimento é inválida !\""));
    return false;
  }

  // The parameters are set once, outside the retry loop; each new run relies on the procedure
  // object still holding them.
  procedimento->ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  procedimento->ParamByName(QStringLiteral("PCodMat")).setAsString(codMat);
  procedimento->ParamByName(QStringLiteral("PCodGrade")).setAsString(codGrade);
  procedimento->ParamByName(QStringLiteral("PDT_Movimento")).setAsDateTime(data.startOfDay());
  procedimento->ParamByName(QStringLiteral("PTipoAgente")).setAsString(tipoAgente);
  procedimento->ParamByName(QStringLiteral("PCodigoAgente")).setAsString(codigoAgente);
  procedimento->ParamByName(QStringLiteral("PTipoMov")).setAsString(tipoMov);
  procedimento->ParamByName(QStringLiteral("PDocumento")).setAsString(documento);
  procedimento->ParamByName(QStringLiteral("PQuantidade")).setAsFloat(quantidade);
  procedimento->ParamByName(QStringLiteral("PPrecoCusto")).setAsFloat(precoCusto);
  procedimento->ParamByName(QStringLiteral("PPrecoEntrada")).setAsFloat(precoEntrada);
  procedimento->ParamByName(QStringLiteral("PTurno")).setAsString(turno);
  procedimento->ParamByName(QStringLiteral("POperacao")).setAsString(operacao);

  // The loop has no condition of its own: it ends by a return. Runs one to four may be repeated
  // after a conflict; a conflict on the fifth is treated like any other engine error. Exceptions
  // that are not EBancoDados pass through to the caller.
  for (int tentativa = 1;; ++tentativa) {
    try {
      procedimento->ExecProc();
      return true;
    } catch (const EBancoDados& e) {
      // The engine undid the refused statement; once the other workstation
      // committed, running it again counts both movements.
      if (mvm_conflitoConcorrente(e) && tentativa < kTentativasConflito) continue;
      QString texto;
      PTrataErroMvGeralMat(e, texto);
      // An empty text means the error is not one of the two known exceptions, so the message
      // repeats the engine's entries one under the other, each without its leading dash.
      if (texto.isEmpty()) {
        // The engine's entries, one a line; the client marks the later ones with "-".
        for (QString entrada : e.mensagem().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
          if (entrada.startsWith(QLatin1Char('-'))) entrada.remove(0, 1);
          texto += QLatin1Char('\r') + entrada;
        }
      }
      TMessageUtil::FInformacao(mvm_prefixoErro(operacao) + QLatin1Char('\r') + e.mensagem() + QLatin1Char('\r') +
                                texto);
      return false;
    }
  }
}

void PTrataErroMvGeralMat(const EBancoDados& erro, QString& texto)
{
  // Cleared first because the caller takes an empty text as "not recognised"; a text left from an
  // earlier error would be shown for this one.
  texto.clear();
  for (const QString& entrada : erro.mensagem().split(QLatin1Char('\n'))) {
    if (entrada.contains(QString::fromUtf8("Exceção Materiais01"))) {
      texto = QString::fromUtf8("Código do Material não cadastrado.");
      return;
    }
    if (entrada.contains(QString::fromUtf8("Exceção MvGeralMat01"))) {
      texto = QString::fromUtf8("Movimento não localizado na MvGeralMat.");
      return;
    }
  }
}

void PBuscaUltimoMvGeralMat(TConsulta& consulta, const QString& codEmpresa, const QString& codMat,
                            const QString& codGrade, const QString& dataMovimento)
{
  const QDate data = mvm_data(dataMovimento);
  // Unlike FGrava_MvGeralMat, a bad date is raised and not shown, and it is raised before the
  // query is touched, so whatever the caller had open there remains.
  if (!data.isValid()) throw EConversao(QString::fromUtf8("'%1' não é uma data válida").arg(dataMovimento));
  TUltimoCustoMaterial::PAbreUltimoMvGeralMat(consulta, codEmpresa, codMat, codGrade, data);
}
