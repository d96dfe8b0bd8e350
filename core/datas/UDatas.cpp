/*
 * Completes and checks dates typed into edits, and works out month ends, time zone text and
 * working days. The edit checks share one path: the typed text is completed and written back,
 * dataDoTexto converts it, and recusa warns and returns the focus when it is refused. Conversion
 * failures travel as EConversao and become a warning or a null date in the edit checks. Dates
 * handled as text are read by fixed position, as dd/mm/yyyy.
 */
#include "core/datas/UDatas.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/datas/UFeriadosEmMemoria.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTextoDataEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimeZone>
#include <optional>

const QString kMascaraDataVazia = QStringLiteral("  /  /    ");

namespace {

// An edit that holds nothing but the mask.
bool soMascara(const QString& texto)
{
  // An empty text has no other character either, so it counts as blank too.
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// The date of a completed text: day, month and a four-digit year.
QDate dataDoTexto(const QString& texto)
{
  static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,2}/\d{1,2}/\d{4}\s*$)"));
  // Checks the shape only: "1/2/24" stops here, while "31/02/2024" passes and is left to the
  // conversion below.
  if (!re.match(texto).hasMatch()) throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
  return conv::textoParaDataHora(texto).date();
}

// Makes current the tab page that holds the widget.
void mostraAba(QWidget* controle)
{
  // A QTabWidget keeps its pages inside an inner stacked widget, so the tabs are the page's
  // grandparent. The walk goes on to the top, so with nested tabs every level is switched.
  for (QWidget* w = controle; w; w = w->parentWidget()) {
    QWidget* pilha = w->parentWidget();
    auto* abas = qobject_cast<QTabWidget*>(pilha ? pilha->parentWidget() : nullptr);
    if (abas && abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
  }
}

// Warns, shows the edit's tab page, clears the edit when asked and gives it the focus.
bool recusa(QLineEdit* edit, const QString& mensagem, bool limpar)
{
  TMessageUtil::FAlerta(mensagem);
  // The page comes before the focus, because a widget on a hidden page cannot show it. The false
  // returned at the end lets callers return this call directly as their refusal.
  mostraAba(edit);
  if (limpar) edit->clear();
  TMessageUtil::PFoco(edit);
  return false;
}

// "DATA INICIAL" becomes "Data inicial".
QString capitaliza(const QString& texto) { return texto.left(1).toUpper() + texto.mid(1).toLower(); }

// Completes the edit's text and writes it back; the date, or a null date.
QDate completaEdit(QLineEdit* edit)
{
  // Outside the try: an EConversao raised while completing reaches the caller, and only a failed
  // conversion of the completed text gives the null date.
  edit->setText(FCompletaData(FTextoDataEdit(edit)));
  try {
    return dataDoTexto(edit->text());
  } catch (const EConversao&) {
    return {};
  }
}

} // namespace

QString FCompletaData(const QString& texto)
{
  try {
    return TFuncoesTexto::FCompletaData(texto, AnoBaseAtual);
  } catch (const EConversao&) {
    // Caught first and passed on, so that the handler below deals only with the other errors.
    throw;
  } catch (const EErro& e) {
    // A year typed with a blank inside: warn and give the text back as it stands.
    TMessageUtil::FAlerta(e.mensagem());
    // The error text carries the typed text after its first carriage return: from "warning\rtext"
    // this gives "text".
    return e.mensagem().section(QLatin1Char('\r'), 1);
  }
}

bool FValidaDataEdit(QLineEdit* edit, const QString& legenda, bool aceitaBranco)
{
  // A missing or disabled edit is accepted, since the user could not correct it.
  if (!edit || !edit->isEnabled()) return true;
  try {
    edit->setText(FCompletaData(FTextoDataEdit(edit)));
    const QDate data = dataDoTexto(edit->text());
    edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
  } catch (const EConversao&) {
    // Looks at the edit after the failure to tell blank from wrong. Blank may be accepted and is
    // not cleared; a wrong date is cleared.
    if (soMascara(edit->text())) {
      if (aceitaBranco) return true;
      return recusa(edit, legenda + QStringLiteral(" não pode ficar em branco."), false);
    }
    return recusa(edit, legenda + QStringLiteral(" inválida.  "), true);
  }
}

bool FValidaPeriodo(QLineEdit* inicio, QLineEdit* fim, const QString& legendaInicio, const QString& legendaFim,
                    const QString& editSaindo)
{
  // `editSaindo` names the edit being left, "Ini" or "Fim", and only that one can be refused. Any
  // other value completes both texts and returns true.
  if (!inicio || !fim || !inicio->isEnabled() || !fim->isEnabled()) return true;
  const bool saindoInicio = editSaindo == QLatin1String("Ini");
  const bool saindoFim = editSaindo == QLatin1String("Fim");
  QDate di, df;
  try {
    di = completaEdit(inicio);
    df = completaEdit(fim);
  } catch (const EConversao&) {
  }

  const auto invalida = [](QLineEdit* edit, const QString& legenda) {
    if (soMascara(edit->text()))
      return recusa(edit, capitaliza(legenda) + QStringLiteral(" não pode ficar em branco."), false);
    return recusa(edit, capitaliza(legenda) + QStringLiteral(" inválida."), true);
  };
  // While the start has no valid date, leaving the end is accepted without judging it, so the user
  // can go back and fill the start.
  if (!di.isValid()) return saindoInicio ? invalida(inicio, legendaInicio) : true;
  if (!df.isValid()) return saindoFim ? invalida(fim, legendaFim) : true;
  // Equal dates pass, so a period of one day is valid. The edit being left is the one cleared, and
  // the wording follows it.
  if (saindoInicio && df < di)
    return recusa(inicio, capitaliza(legendaInicio) + (QStringLiteral(" não pode ser maior que ") + legendaFim).toLower()
                            + QLatin1Char('.'), true);
  if (saindoFim && df < di)
    return recusa(fim, capitaliza(legendaFim) + (QStringLiteral(" não pode ser menor que ") + legendaInicio).toLower()
                         + QLatin1Char('.'), true);
  return true;
}

bool FEditPreenchido(QLineEdit* edit, bool aceitaSeOutroFocado, QWidget* outro, const QString& legenda)
{
  if (!edit || !edit->isEnabled() || !edit->text().trimmed().isEmpty()) return true;
  // Lets the user leave a blank edit when the focus has gone to `outro`.
  if (aceitaSeOutroFocado && outro && outro->hasFocus()) return true;
  TMessageUtil::FAlerta(legenda + QStringLiteral(" não pode ficar em branco!"));
  TMessageUtil::PFoco(edit);
  return false;
}

QString FNomeMes(const QString& mes) { return FNomeMesNumero(conv::textoParaInteiro(mes)); }

QString FNomeMesNumero(int mes) { return TFuncoesTexto::FNomeMes(mes); }

// Gives the last day of the month of `data`, found as the day before the first of the next month:
// "10/02/2024" goes through 01/03/2024 to "29/02/2024", and "10/12/2024" through 01/01/2025 to
// "31/12/2024".
QString FProximoMes(const QString& data)
{
  int mes = conv::textoParaInteiro(data.mid(3, 2));
  int ano = conv::textoParaInteiro(data.mid(6, 4));
  if (mes == 12) {
    mes = 1;
    ++ano;
  } else {
    ++mes;
  }
  const QDate primeiro(ano, mes, 1);
  if (!primeiro.isValid()) throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(data));
  return primeiro.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
}

QString FDataAmericana(const QString& data)
{
  if (data.isEmpty()) return {};
  // Swaps day and month by position and keeps what follows the year: "25/12/2024 10:30" becomes
  // "12/25/2024 10:30".
  return data.mid(3, 2) + QLatin1Char('/') + data.left(2) + QLatin1Char('/') + data.mid(6, 4) + data.mid(10);
}

QDateTime FDataHoraServidor(TConexaoBanco* conexao)
{
  // Takes the database server's clock, not the one of the machine running the program.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(" select current_timestamp from rdb$database "));
  q.Open();
  return q.FieldByName(QStringLiteral("current_timestamp")).AsDateTime();
}

bool FHorarioVeraoRegistro()
{
  // The bias in force now (UTC = local + bias) is 120 minutes.
  return -QDateTime::currentDateTime().offsetFromUtc() / 60 == 120;
}

QString FFormataFusoHorario(int biasMinutos, bool menosUmaHora)
{
  // The bias is UTC minus local time, the reverse of the usual sign: 180 gives "-03:00", or
  // "-02:00" with `menosUmaHora`. Minutes are rounded to whole hours.
  int horas = qRound(biasMinutos / 60.0);
  if (menosUmaHora) --horas;
  // East of UTC the offset is positive.
  const QChar sinal = horas < 0 ? QLatin1Char('+') : QLatin1Char('-');
  return sinal + QString::number(qAbs(horas)).rightJustified(2, QLatin1Char('0')) + QStringLiteral(":00");
}

QString FFusoHorario(bool considerarHorarioVerao)
{
  try {
    const QDateTime agora = QDateTime::currentDateTime();
    // The standard offset leaves summer time out, so that hour is taken off only by
    // `menosUmaHora`. In a zone of -03:00 with summer time in force the bias here is still 180,
    // while FHorarioVeraoRegistro sees 120.
    const int bias = -QTimeZone::systemTimeZone().standardTimeOffset(agora) / 60;
    bool menosUmaHora = false;
    if (considerarHorarioVerao && FHorarioVeraoRegistro()) {
      const QString valor = FBuscaValorCampo(QStringLiteral("PARADIV"), QStringLiteral("CAMPOINTEGER"),
                                             TConexao::get()->getConexao(), QStringLiteral("ID_DESCRICAO = :PID"),
                                             {{QStringLiteral("PID"), QStringLiteral("HORARIO_VERAO_ATIVO")}});
      menosUmaHora = conv::paraReal(valor.isEmpty() ? QVariant(0) : QVariant(valor)) > 0;
    }
    return FFormataFusoHorario(bias, menosUmaHora);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao buscar fuso horário:") + e.mensagem());
  }
}

QDate FProximoDiaUtil(TConexaoBanco* conexao, const QDate& data)
{
  // Holidays already in memory spare the database; with a null pointer, one query is prepared and
  // run again for each day tried.
  const TFeriadosEmMemoria* lidos = TFeriadosEmMemoria::FAtivo(conexao);
  std::optional<TConsulta> q;
  if (!lidos) {
    q.emplace(conexao);
    q->setSQL(QStringLiteral("SELECT FERIADOS.DATA FROM FERIADOS WHERE FERIADOS.DATA = :pDATA"));
  }
  QDate dia = data;
  for (int tentativa = 0; tentativa < 400; ++tentativa) {
    // Holidays are matched by day and month alone, so each one holds for every year.
    const QString diaMes = dia.toString(QStringLiteral("dd/MM"));
    bool feriado;
    if (lidos) {
      feriado = lidos->FFeriado(diaMes);
    } else {
      q->ParamByName(QStringLiteral("pData")).setAsString(diaMes);
      q->Open();
      feriado = !q->IsEmpty();
    }
    const bool fimDeSemana = dia.dayOfWeek() == Qt::Saturday || dia.dayOfWeek() == Qt::Sunday;
    // The starting date itself is returned when it is a working day. From Saturday 04/05/2024,
    // with "06/05" a holiday, the result is 07/05/2024. The limit of 400 tries ends the search
    // even if every day of the year is a holiday.
    if (!fimDeSemana && !feriado) return dia;
    dia = dia.addDays(1);
  }
  throw EErro(QStringLiteral("Nenhum dia útil encontrado a partir de ") + data.toString(QStringLiteral("dd/MM/yyyy")) + '.');
}
