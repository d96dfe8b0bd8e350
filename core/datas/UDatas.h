#pragma once
// Date routines of the helper module for dates as users type them in
// "dd/mm/yyyy" edits (empty mask "  /  /    ") and as the database and the
// fiscal documents want them. Two-digit years are read against AnoBaseAtual.
#include <QDate>
#include <QDateTime>
#include <QString>

class QLineEdit;
class QWidget;
class TConexaoBanco;

// The empty text of a date edit.
extern const QString kMascaraDataVazia;

// Completes a partly typed date with today's month and year; two-digit years
// below AnoBaseAtual are 20xx, the others 19xx. A year typed with a blank
// inside draws the warning "Período inválido." and the text comes back as it
// stands; a year part with other characters raises EConversao.
QString FCompletaData(const QString& texto);

// Date edits of the classic windows. The warnings are "Alerta" boxes; the
// tab page holding the refused edit is shown and the edit takes the focus.
// A disabled edit is always accepted.
bool FValidaDataEdit(QLineEdit* edit, const QString& legenda, bool aceitaBranco);
// A start/end pair checked from the edit being left ("Ini" or "Fim").
bool FValidaPeriodo(QLineEdit* inicio, QLineEdit* fim, const QString& legendaInicio, const QString& legendaFim,
                    const QString& editSaindo);
// False, after "<legenda> não pode ficar em branco!", for an empty enabled
// edit; with `aceitaSeOutroFocado`, an empty edit passes while `outro` has the focus.
bool FEditPreenchido(QLineEdit* edit, bool aceitaSeOutroFocado, QWidget* outro, const QString& legenda);

// Month names; FNomeMes raises EConversao for a text that is not an integer.
QString FNomeMes(const QString& mes);
QString FNomeMesNumero(int mes);
// The last day of the month of a "dd/mm/yyyy" text, as "dd/mm/yyyy".
QString FProximoMes(const QString& data);
// "dd/mm/yyyy..." with day and month exchanged; empty stays empty.
QString FDataAmericana(const QString& data);

// The database server's clock.
QDateTime FDataHoraServidor(TConexaoBanco* conexao);
// True when the workstation's clock stands two hours behind UTC right now.
bool FHorarioVeraoRegistro();
// The workstation's UTC offset as "-03:00" (one hour less in summer time when
// asked and PARADIV.HORARIO_VERAO_ATIVO is above 0). Failures raise
// "Erro ao buscar fuso horário:" + cause.
QString FFusoHorario(bool considerarHorarioVerao);
// The offset text for a bias in minutes (UTC = local + bias): "-03:00" for 180.
QString FFormataFusoHorario(int biasMinutos, bool menosUmaHora);
// The given day or the first later one that is neither Saturday, Sunday nor a
// holiday of FERIADOS (day and month, every year).
QDate FProximoDiaUtil(TConexaoBanco* conexao, const QDate& data);
