#include "core/funcoes/UFuncoesTexto.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTextoDataEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

namespace {

// Accented letters (and the euro sign) with their plain letters, position by
// position, and the symbols FRemoveAcentos drops.
const QString kAcentuados = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€");
const QString kSemAcento = QStringLiteral("aaaaaaeeeeiiiiooooouuuucyynAAAAAAEEEEIIIIOOOOOUUUUCYYNC");
const QString kSimbolos = QStringLiteral("&;ØøÐÞþðÆßæ¼½¡¾£©¥®§ª¤²¦³«¹¬¯µº¶´·¨°±¸»¿×¢÷^;ºª`~");

// Characters allowed on each side of an e-mail address's "@".
bool permitidoEmail(QChar c)
{
  const char16_t u = c.unicode();
  return u == '+' || u == '-' || u == '.' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')
      || (u >= 'a' && u <= 'z');
}

const char* const kCodigosProibidos =
  "00000000, 11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999, "
  "12345678, 23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 01234567";

// GS1 member-organisation and special-use prefix ranges (three digits), in
// the order of the GS1 list. The test needs only the bounds, so the names of
// the ranges and their special-use marks are not kept.
struct FaixaGtin {
  int inicio;
  int fim;
};
const FaixaGtin kFaixasGtin[] = {
  {0, 19}, {20, 29}, {30, 39}, {40, 49}, {50, 59}, {60, 139}, {200, 299}, {300, 379}, {380, 380}, {383, 383},
  {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 459}, {490, 499}, {460, 469}, {470, 470}, {471, 471},
  {474, 474}, {475, 475}, {476, 476}, {477, 477}, {478, 478}, {479, 479}, {480, 480}, {481, 481}, {482, 482},
  {483, 483}, {484, 484}, {485, 485}, {486, 486}, {487, 487}, {488, 488}, {489, 489}, {500, 509}, {520, 521},
  {528, 528}, {529, 529}, {530, 530}, {531, 531}, {535, 535}, {539, 539}, {540, 549}, {560, 560}, {569, 569},
  {570, 579}, {590, 590}, {594, 594}, {599, 599}, {600, 601}, {603, 603}, {604, 604}, {608, 608}, {609, 609},
  {611, 611}, {613, 613}, {615, 615}, {616, 616}, {618, 618}, {619, 619}, {620, 620}, {621, 621}, {622, 622},
  {623, 623}, {624, 624}, {625, 625}, {626, 626}, {627, 627}, {628, 628}, {629, 629}, {640, 649}, {690, 699},
  {700, 709}, {729, 729}, {730, 739}, {740, 740}, {741, 741}, {742, 742}, {743, 743}, {744, 744}, {745, 745},
  {746, 746}, {750, 750}, {754, 755}, {759, 759}, {760, 769}, {770, 771}, {773, 773}, {775, 775}, {777, 777},
  {778, 779}, {780, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 839}, {840, 849}, {850, 850}, {858, 858},
  {859, 859}, {860, 860}, {865, 865}, {867, 867}, {868, 869}, {870, 879}, {880, 880}, {884, 884}, {885, 885},
  {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 899}, {900, 919}, {930, 939}, {940, 949}, {950, 950},
  {951, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 977}, {978, 979}, {980, 980}, {981, 984}, {990, 999},
};
static_assert(sizeof kFaixasGtin / sizeof kFaixasGtin[0] == 127);

// A text as it looks when its UTF-8 bytes are read in this code page ("á" as "Ã¡").
QString utf8Lido(const QString& texto) { return win1252::decodificar(texto.toUtf8()); }

QString comZeros(qlonglong valor, int largura) { return QString::number(valor).rightJustified(largura, QLatin1Char('0')); }

bool ehNumero(const QString& t, qlonglong* valor = nullptr)
{
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (ok && valor) *valor = v;
  return ok && !t.isEmpty();
}

// Positions from 1 as the date edits count them.
QString trecho(const QString& s, int inicio, int tamanho) { return s.mid(inicio - 1, tamanho); }

bool emBranco(const QString& s) { return aparaTexto(s).isEmpty(); }

} // namespace

double TFuncoesTexto::FArredonda(double valor, int decimais) { return ::FArredonda(valor, decimais); }

double TFuncoesTexto::FArredondaDecimais(double valor, int decimais) { return ::FArredondaDecimais(valor, decimais); }

double TFuncoesTexto::FTruncaDecimais(double valor, int decimais)
{
  if (!std::isfinite(valor)) return 0;
  return ::FTruncaDecimais(valor, decimais);
}

double TFuncoesTexto::FCalculaPercentual(double percentual, double valor)
{
  return FTruncaDecimais(percentual / 100 * valor, 2);
}

double TFuncoesTexto::FDivide(double dividendo, double divisor) { return ::FDivide(dividendo, divisor); }

QVariant TFuncoesTexto::FIif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
  return condicao ? seVerdadeiro : seFalso;
}

int TFuncoesTexto::FBooleanoParaInteiro(bool valor) { return valor ? 1 : 0; }

bool TFuncoesTexto::FInteiroParaBoolean(int valor) { return valor > 0; }

bool TFuncoesTexto::FContem(const QString& parte, const QString& texto) { return ::FContem(parte, texto); }

bool TFuncoesTexto::FExisteTexto(const QString& parte, const QString& texto)
{
  return !parte.isEmpty() && texto.contains(parte);
}

QString TFuncoesTexto::FSomenteNumeros(const QString& texto) { return ::FSomenteNumeros(texto); }

QString TFuncoesTexto::FEspacos(int quantidade) { return ::FEspacos(quantidade); }

QString TFuncoesTexto::FAlinhaDireita(const QString& texto, int largura) { return ::FAlinhaDireita(texto, largura); }

QString TFuncoesTexto::FEsquerda(const QString& texto, int largura) { return ::FAlinhaEsquerda(texto, largura); }

QString TFuncoesTexto::FZeroEsquerda(const QString& texto, int largura) { return ::FZeroEsquerda(texto, largura); }

QString TFuncoesTexto::FSubstituiTexto(const QString& texto, const QString& antigo, bool larguraFixa,
                                       const QString& novo)
{
  return ::FSubstituiTexto(texto, antigo, novo, larguraFixa);
}

QString TFuncoesTexto::FRemoveEspacosDuplos(const QString& texto)
{
  const QString t = aparaTexto(texto);
  QString r;
  r.reserve(t.size());
  for (QChar c : t)
    if (!(c == QLatin1Char(' ') && r.endsWith(QLatin1Char(' ')))) r += c;
  return r;
}

QString TFuncoesTexto::FRemoveAcentos(const QString& texto)
{
  QString r;
  for (QChar c : aparaTexto(texto)) {
    const qsizetype i = kAcentuados.indexOf(c);
    if (i >= 0) r += kSemAcento.at(i);
    else if (!kSimbolos.contains(c)) r += c;
  }
  return r;
}

QString TFuncoesTexto::FTrocaCaracteresEspeciais(const QString& texto, bool remover)
{
  static const std::pair<QString, QString> kTrocas[] = {
    {"á", "a"}, {"à", "a"}, {"ã", "a"}, {"â", "a"}, {"ä", "a"}, {"Á", "A"}, {"À", "A"}, {"Ã", "A"}, {"Â", "A"},
    {"Ä", "A"}, {"é", "e"}, {"è", "e"}, {"É", "E"}, {"È", "E"}, {"í", "i"}, {"ì", "i"}, {"Í", "I"}, {"Ì", "I"},
    {"ó", "o"}, {"ò", "o"}, {"ö", "o"}, {"õ", "o"}, {"ô", "o"}, {"Ó", "O"}, {"Ò", "O"}, {"Ö", "O"}, {"Õ", "O"},
    {"Ô", "O"}, {"ú", "u"}, {"ù", "u"}, {"ü", "u"}, {"Ú", "U"}, {"Ù", "U"}, {"Ü", "U"}, {"ç", "c"}, {"Ç", "C"},
    {"ñ", "n"}, {"Ñ", "N"}, {"\r", " \\ "}, {"ê", "e"}, {"Ê", "E"},
  };
  static_assert(sizeof kTrocas / sizeof kTrocas[0] == 41);
  static const QString kRemover = QStringLiteral("¨&~^´`¨æÆø£Øƒªº¿®½¼ßµþýÝ");
  QString r = texto;
  for (const auto& [de, para] : kTrocas) r.replace(de, para);
  if (remover)
    for (QChar c : kRemover) r.remove(c);
  return r;
}

QString TFuncoesTexto::FNormalizaTexto(const QString& texto)
{
  QString r = texto;
  auto troca = [&r](const QString& de, const QString& para) { r.replace(de, para); };

  // The UTF-8 forms of ç and ã end in "§" and "£", which the symbol
  // replacements below would blank before the forms are recognised; they are
  // repaired first.
  troca(utf8Lido("ç"), "c");
  troca(utf8Lido("ã"), "a");

  // Plain replacements of the most common accents and symbols.
  troca("ç", "c");
  troca("à", "a");
  troca("á", "a");
  troca("ó", "o");
  troca("ã", "a");
  troca("ê", "e");
  troca("ô", "o");
  for (const char* s : {"§", "$", "@", "£"}) troca(QString::fromUtf8(s), " ");
  troca("ü", "u");
  troca("#", " ");
  troca("1ª", "1");
  troca("1º", "1");
  troca("  ", " ");

  // UTF-8 read as this code page: "Ã" and the letter's second byte.
  troca(utf8Lido("á"), "a");
  troca(utf8Lido("à"), "a");
  troca(utf8Lido("ã"), "a");
  troca(utf8Lido("â"), "a");
  troca(utf8Lido("é"), "é");
  troca(utf8Lido("ê"), "e");
  troca(utf8Lido("í"), "i");
  troca(utf8Lido("ó"), "o");
  troca(utf8Lido("ô"), "o");
  troca(utf8Lido("õ"), "o");
  troca(utf8Lido("ú"), "ú");
  troca(utf8Lido("ç"), "c");
  troca(QStringLiteral("Ã") + win1252::caractere(157), "c");
  troca("Ã?", "A");

  // Code page 850 read as this code page.
  troca("Æ", "ã");
  troca(QString(win1252::caractere(147)), "ô");
  troca(QString(win1252::caractere(135)), "ç");
  troca(utf8Lido("ü"), "ü");
  troca(QStringLiteral("usu") + win1252::caractere(160) + QStringLiteral("rio"), "usuário");
  troca("cao", "ção");
  troca(utf8Lido("já"), "já");
  r.remove(win1252::caractere(128));

  return FRemoveAcentos(r);
}

bool TFuncoesTexto::FValidaCpfCnpj(const QString& documento, const QString& tipoPessoa)
{
  return ::FValidaCpfCnpj(documento, tipoPessoa);
}

bool TFuncoesTexto::FValidaGtin(const QString& codigo)
{
  const qsizetype n = codigo.size();
  if ((n != 8 && n != 12 && n != 13 && n != 14) || !FApenasDigitos(codigo)) return false;
  // From the left, odd positions weigh 1 and even ones 3 on GTIN-13; the
  // other way round on GTIN-8, -12 and -14.
  const int pesoImpar = n == 13 ? 1 : 3;
  const int pesoPar = n == 13 ? 3 : 1;
  int soma = 0;
  for (qsizetype i = 0; i < n - 1; ++i) soma += (codigo.at(i).unicode() - '0') * ((i % 2 == 0) ? pesoImpar : pesoPar);
  const int dv = (10 - soma % 10) % 10;
  return codigo.at(n - 1).unicode() - '0' == dv;
}

bool TFuncoesTexto::FValidaPrefixoGtin(const QString& codigo)
{
  const QString c = aparaTexto(codigo);
  const qsizetype n = c.size();
  if ((n != 8 && n != 12 && n != 13 && n != 14) || !FApenasDigitos(c)) return false;
  if (c.startsWith(QLatin1String("00000"))) return false;
  for (const char* livre : {"00001", "0001", "0009", "00009", "99"})
    if (c.startsWith(QLatin1String(livre))) return true;
  const QString c14 = c.rightJustified(14, QLatin1Char('0'));
  const int prefixo = (c14.left(6) != QLatin1String("000000") ? c14.mid(1, 3) : c14.mid(6, 3)).toInt();
  if (prefixo == 0) return false;
  for (const FaixaGtin& f : kFaixasGtin)
    if (prefixo >= f.inicio && prefixo <= f.fim) return true;
  return false;
}

bool TFuncoesTexto::FValidaCodigoNumerico(const QString& codigo, const QString& numero, int largura)
{
  const QString c = ::FZeroEsquerda(codigo, largura);
  if (QString::fromLatin1(kCodigosProibidos).contains(c)) return false;
  return c != ::FZeroEsquerda(numero, largura);
}

bool TFuncoesTexto::FValidaEmail(const QString& endereco)
{
  const qsizetype arroba = endereco.indexOf(QLatin1Char('@'));
  if (arroba <= 0) return false;
  const QString local = endereco.left(arroba);
  const QString dominio = endereco.mid(arroba + 1);
  if (dominio.size() < 5) return false;
  const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
  if (ponto < 0 || ponto >= dominio.size() - 2) return false;
  for (QChar c : local)
    if (!permitidoEmail(c)) return false;
  for (QChar c : dominio)
    if (!permitidoEmail(c)) return false;
  return true;
}

bool TFuncoesTexto::FSomenteLetrasNumeros(const QString& texto, bool permissivo)
{
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 96 && u <= 105)) continue;
    if (!permissivo || u == ' ') return false;
  }
  return true;
}

bool TFuncoesTexto::FContemCaracterEspecial(const QString& texto)
{
  for (QChar c : texto)
    if (kSimbolos.indexOf(c) > 0) return true;
  return false;
}

bool TFuncoesTexto::FCstComSubstituicao(const QString& csosn, const QString& cst, bool ehCsosn)
{
  if (ehCsosn) {
    const QString c = csosn.size() == 4 ? csosn.mid(1) : csosn;
    return QStringList{"201", "202", "203", "500", "900"}.contains(c);
  }
  const QString c = cst.size() == 3 ? cst.mid(1) : cst;
  return QStringList{"10", "30", "60", "70", "90"}.contains(c);
}

// Edit mask "000\.000\.000\-00;0;" or "00\.000\.000\/0000\-00;0;": the
// digits go into the mask's places in order, literals are added, and places
// left without a digit show the mask's blank "_".
QString TFuncoesTexto::FFormataCpfCnpj(const QString& digitos)
{
  const QString mascara = digitos.size() < 12 ? QStringLiteral("000.000.000-00") : QStringLiteral("00.000.000/0000-00");
  QString r;
  qsizetype i = 0;
  for (QChar m : mascara) {
    if (m == QLatin1Char('0')) r += i < digitos.size() ? digitos.at(i++) : QLatin1Char('_');
    else r += m;
  }
  return r;
}

QString TFuncoesTexto::FConverteSerie(const QString& serie, bool paraBanco, bool reduz910)
{
  if (aparaTexto(serie).size() >= 4) return serie;
  QString s = aparaTexto(serie);
  qlonglong numero = 0;
  const bool ehNum = ehNumero(s, &numero);
  if (ehNum) s = QString::number(numero);
  if (s.size() == 1) return ehNum ? QLatin1Char('0') + s : s;
  if (ehNum && (s.size() == 2 || numero < 80)) return s;

  if (paraBanco) {
    for (int k = 1; k <= 7; ++k)
      s.replace(QStringLiteral("9%1").arg(k), QString(QChar('A' + k - 1)), Qt::CaseInsensitive);
    return s;
  }
  if (ehNum) return comZeros(numero, 3);
  for (int k = 1; k <= 7; ++k) s.replace(QChar('A' + k - 1), QStringLiteral("9%1").arg(k));
  qlonglong valor = 0;
  if (!ehNumero(s, &valor)) valor = 0;
  if (reduz910 && valor >= 910) return comZeros(valor - 900, 2);
  return comZeros(valor, 3);
}

bool TFuncoesTexto::FAreaLivreComercio(const QString& estado, const QString& cidade, bool todoEstado)
{
  QString uf = win1252::maiusculas(estado);
  if (uf == QLatin1String("ACRE")) uf = QStringLiteral("AC");
  else if (uf == QLatin1String("AMAZONAS")) uf = QStringLiteral("AM");
  else if (uf == QLatin1String("RORAIMA")) uf = QStringLiteral("RR");
  else if (uf == QLatin1String("AMAPA") || uf == QStringLiteral("AMAPÁ")) uf = QStringLiteral("AP");
  else if (uf == QLatin1String("RONDONIA") || uf == QStringLiteral("RONDÔNIA")) uf = QStringLiteral("RO");
  if (!QStringList{"AC", "AM", "RO", "AP", "RR"}.contains(uf)) return false;
  if (todoEstado || uf != QLatin1String("AP")) return true;
  const QString c = win1252::maiusculas(cidade);
  return QStringList{"1600303", "1600600", "MACAPA", "MACAPÁ", "SANTANA"}.contains(c);
}

QString TFuncoesTexto::FNomeMes(int mes)
{
  static const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril",    "Maio",     "Junho",
                                       "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  if (mes < 1 || mes > 12) return {};
  return QString::fromUtf8(kMeses[mes - 1]);
}

QString TFuncoesTexto::FDataPorExtenso(const QDateTime& data)
{
  const QDate d = data.isNull() ? QDate(1899, 12, 30) : data.date();
  return comZeros(d.day(), 2) + QStringLiteral(" de ") + FNomeMes(d.month()) + QStringLiteral(" de ")
       + comZeros(d.year(), 4);
}

QString TFuncoesTexto::FCompletaData(const QString& texto, int anoPivo)
{
  const QDate hoje = QDate::currentDate();
  QString t = texto;
  t.replace(QLatin1Char('_'), QLatin1Char(' '));

  // No year typed: complete with today's month and year.
  const QString parteAno = trecho(aparaTexto(t), 7, 4);
  if (emBranco(parteAno)) {
    if (emBranco(trecho(t, 1, 2))) return t;
    const QString mes = trecho(t, 4, 2);
    if (!emBranco(mes)) {
      t = ::FZeroEsquerda(trecho(t, 1, 2), 2) + QLatin1Char('/') + ::FZeroEsquerda(mes, 2) + QLatin1Char('/')
        + comZeros(hoje.year(), 4);
    } else {
      const QString dia = trecho(t, 2, 1) == QLatin1String("/") ? trecho(t, 1, 1) : trecho(t, 1, 2);
      t = ::FZeroEsquerda(dia, 2) + QLatin1Char('/') + comZeros(hoje.month(), 2) + QLatin1Char('/')
        + comZeros(hoje.year(), 4);
    }
    if (trecho(t, 6, 1) != QLatin1String("/")) t = trecho(t, 1, 5) + QLatin1Char('/') + trecho(t, 6, 4);
  }

  // A three-digit year gets this year's first digit in front.
  if (parteAno.size() == 3) t.insert(6, comZeros(hoje.year(), 4).at(0));

  int anoDoisDigitos = 0;
  if (!emBranco(trecho(t, 7, 2))) anoDoisDigitos = conv::textoParaInteiro(trecho(t, 7, 2));
  if (anoDoisDigitos == 0 && !emBranco(trecho(t, 9, 2))) anoDoisDigitos = conv::textoParaInteiro(trecho(t, 9, 2));

  t = trecho(t, 1, 6) + trecho(t, 7, 4).remove(QLatin1Char(' '));

  const QString final = trecho(aparaTexto(t), 9, 2);
  if (!emBranco(final)) {
    if (final.size() == 1) throw EErro(QStringLiteral("Período inválido.\r") + t);
    return t;
  }
  if (emBranco(trecho(t, 7, 2))) return t;
  const QString seculo = anoDoisDigitos < anoPivo ? QStringLiteral("20") : QStringLiteral("19");
  return trecho(t, 1, 6) + seculo + comZeros(anoDoisDigitos, 2);
}

namespace {

// Characters refused in texts that go into fiscal and exchange files.
bool caracterRecusado(QChar c)
{
  switch (c.unicode()) {
  case 9: case 11: case '"': case '\'': case '<': case '>': case '|': return true;
  default: return false;
  }
}

// A date edit that holds nothing but the mask ("  /  /    ", "__/__/____").
bool dataEmBranco(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

// The completed text of a date edit, written back, and its date; a null date
// when the text is no date.
QDate completaEdit(QLineEdit* edit, int anoPivo)
{
  try {
    const QString completo = TFuncoesTexto::FCompletaData(FTextoDataEdit(edit), anoPivo);
    edit->setText(completo);
    return conv::textoParaDataHora(completo).date();
  } catch (const EConversao&) {
    return {};
  }
}

// Makes current the tab page that holds the widget (the nearest one).
void mostraAbaMaisProxima(QWidget* controle)
{
  for (QWidget* w = controle; w; w = w->parentWidget()) {
    QWidget* pilha = w->parentWidget();
    auto* abas = qobject_cast<QTabWidget*>(pilha ? pilha->parentWidget() : nullptr);
    if (abas && abas->indexOf(w) >= 0) {
      abas->setCurrentWidget(w);
      return;
    }
  }
}

// First letter in capitals, the rest in lower case.
QString capitalizaPalavra(const QString& texto) { return texto.left(1).toUpper() + texto.mid(1).toLower(); }

// Warns about a wrong edit of a period and sends the user back to it.
bool recusaEdit(QLineEdit* edit, const QString& mensagem, bool comAba)
{
  if (comAba) mostraAbaMaisProxima(edit);
  TMessageUtil::FAlerta(mensagem, edit);
  return false;
}

} // namespace

bool TFuncoesTexto::FContemCaracterInvalido(const QString& texto)
{
  QString encontrados;
  QStringList nomes;
  for (const QChar c : texto) {
    if (!caracterRecusado(c) || encontrados.contains(c)) continue;
    encontrados.append(c);
    nomes << QLatin1Char('"') + QString(c) + QLatin1Char('"');
  }
  if (nomes.isEmpty()) return false;
  TMessageUtil::FAlerta(QStringLiteral("O caractere ") + nomes.join(QStringLiteral(", "))
                        + QStringLiteral(" é inválido, favor remover."));
  return true;
}

bool TFuncoesTexto::FValidaPeriodo(QLineEdit* edtInicio, QLineEdit* edtFim, bool validaOrdem, int anoPivo,
                                   bool mostraAba, const QString& qualEdit, const QString& nomeFim,
                                   const QString& nomeInicio)
{
  if (!edtInicio || !edtFim || !edtInicio->isEnabled() || !edtFim->isEnabled()) return true;
  const bool saindoInicio = qualEdit.compare(QLatin1String("Ini"), Qt::CaseInsensitive) == 0;
  const bool saindoFim = qualEdit.compare(QLatin1String("Fim"), Qt::CaseInsensitive) == 0;

  const QDate inicio = completaEdit(edtInicio, anoPivo);
  const QDate fim = completaEdit(edtFim, anoPivo);

  if (!inicio.isValid()) {
    if (!saindoInicio) return true;
    return recusaEdit(edtInicio, capitalizaPalavra(nomeInicio) + (dataEmBranco(edtInicio->text())
                                                             ? QStringLiteral(" não pode ficar em branco.")
                                                             : QStringLiteral(" inválida.")),
                      mostraAba);
  }
  if (!fim.isValid()) {
    if (!saindoFim) return true;
    return recusaEdit(edtFim, capitalizaPalavra(nomeFim) + (dataEmBranco(edtFim->text())
                                                       ? QStringLiteral(" não pode ficar em branco.")
                                                       : QStringLiteral(" inválida.")),
                      mostraAba);
  }
  if (saindoInicio && validaOrdem && fim < inicio)
    return recusaEdit(edtInicio,
                      capitalizaPalavra(nomeInicio) + QStringLiteral(" não pode ser maior que ") + nomeFim.toLower()
                        + QLatin1Char('.'),
                      mostraAba);
  if (saindoFim && fim < inicio)
    return recusaEdit(edtFim,
                      capitalizaPalavra(nomeFim) + QStringLiteral(" não pode ser menor que ") + nomeInicio.toLower()
                        + QLatin1Char('.'),
                      mostraAba);
  return true;
}

QString FTextoDataEdit(const QLineEdit* edit)
{
  if (!edit) return {};
  const QString mascara = edit->inputMask();
  if (mascara.isEmpty()) return edit->text();
  // The shown text keeps every place, the mask's blank character where
  // nothing was typed ("99/99/9999;_" shows "5_/4_/____").
  const int separador = mascara.lastIndexOf(QLatin1Char(';'));
  const QChar branco = separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : QLatin1Char(' ');
  QString t = edit->displayText();
  if (branco != QLatin1Char(' ')) t.replace(branco, QLatin1Char(' '));
  return t;
}

bool TFuncoesTexto::FValidaDataEdit(QLineEdit* edit, const QString& nome, int anoPivo, bool aceitaBranco)
{
  if (!edit || !edit->isEnabled()) return true;
  const QDate data = completaEdit(edit, anoPivo);
  if (data.isValid()) {
    edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
  }
  if (dataEmBranco(edit->text())) {
    if (aceitaBranco) return true;
    return recusaEdit(edit, nome + QStringLiteral(" não pode ficar em branco. "), true);
  }
  mostraAbaMaisProxima(edit);
  edit->selectAll();
  TMessageUtil::FAlerta(nome + QStringLiteral(" inválida. "), edit);
  return false;
}
