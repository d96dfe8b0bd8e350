#include "parties/fichacadastral/URelFichaCadastral.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UPreviewPaginas.h"
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

const QString kTituloRelFicha = QStringLiteral("Orvalis - Ficha Cadastral");
const QString kConsentimentoFicha = QStringLiteral(
  "Assumo inteira responsabilidade pelas informações prestadas e autorizo sua confirmação. Comprometo-me a informar "
  "ao crediário, em caso de mudança, meu novo endereço. Autorizo, nos termos do parágrafo 2º, art 43 do código de "
  "defesa do consumidor, o registro do meu débito, no serviço de proteção ao crédito, caso haja inadimplência do "
  "cumprimento de minha obrigação perante esta empresa.");

// Design units: points of the designed page (96 per inch), inside the 10 mm margins.
constexpr double kMargemMmFicha = 10;
constexpr double kAlturaTituloFicha = 13, kAlturaCabecalhoFicha = 59;

class TPintorFicha {
public:
  TPintorFicha(QPainter& p, double dpi) : m_p(p), m_u(dpi / 96.0), m_margem(kMargemMmFicha * dpi / 25.4) {}
  // A text in the box (x, y, largura) of the band that starts at `topoBanda`.
  void texto(double topoBanda, double x, double y, double largura, const QString& t, double pontos = 10,
             bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft, bool sublinhado = false, double altura = 0)
  {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    m_p.setFont(f);
    const double h = altura > 0 ? altura : pontos * 96.0 / 72.0 * 1.35;
    const int quebra = altura > 0 ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    m_p.drawText(caixa(topoBanda, x, y, largura, h), int(alinhamento | Qt::AlignTop) | quebra, t);
  }
  void linha(double topoBanda, double x, double y, double largura)
  {
    m_p.save();
    m_p.setPen(QPen(Qt::gray, m_u));
    m_p.drawLine(caixa(topoBanda, x, y, largura, 0).topLeft(), caixa(topoBanda, x, y, largura, 0).topRight());
    m_p.restore();
  }

private:
  QRectF caixa(double topoBanda, double x, double y, double largura, double altura) const
  {
    return QRectF(m_margem + x * m_u, m_margem + (topoBanda + y) * m_u, largura * m_u, altura * m_u);
  }
  QPainter& m_p;
  double m_u, m_margem;
};

QString dataRelFicha(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString valorRelFicha(const QVariant& v)
{
  if (v.isNull() || !v.isValid()) return {};
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

void pintaCabecalhoFicha(TPintorFicha& p, const TDadosRelFichaCadastral& d, const QVariantMap* linha)
{
  const double t = kAlturaTituloFicha;
  p.texto(t, 16, 8, 440, d.empresa);
  p.texto(t, 466, 9, 143, QStringLiteral("CLIENTE DESDE :"), 10, false, Qt::AlignRight);
  p.texto(t, 466, 33, 143, QStringLiteral("RENOVAR :"), 10, false, Qt::AlignRight);
  if (linha) {
    p.texto(t, 622, 9, 96, dataRelFicha(linha->value(QStringLiteral("DT_CADASTRO"))));
    p.texto(t, 622, 33, 96, dataRelFicha(linha->value(QStringLiteral("DT_VALCAD"))));
  }
  p.texto(t, 16, 36, 230, QStringLiteral("FICHA DO CLIENTE"));
  p.texto(t, 256, 36, 56, QStringLiteral("Usuário:"));
  p.texto(t, 312, 36, 150, d.usuario, 10, true);
}

void pintaDetalheFicha(TPintorFicha& p, const TDadosRelFichaCadastral& d, const QVariantMap& l)
{
  const double b = kAlturaTituloFicha + kAlturaCabecalhoFicha;
  auto v = [&l](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
  // Left column: label, ":" and value; right column the same further right.
  auto esquerda = [&](double topo, const QString& rotulo, const QString& valor, double pontos = 10, bool negrito = false,
                      double largura = 320, bool sublinhado = false) {
    p.texto(b, 10, topo, 110, rotulo, pontos > 10 && negrito ? pontos : 10, pontos > 10 && negrito);
    p.texto(b, 122, topo, 8, QStringLiteral(":"));
    p.texto(b, 132, topo, largura, valor, pontos, negrito, Qt::AlignLeft, sublinhado);
  };
  auto direita = [&](double topo, const QString& rotulo, const QString& valor, double pontos = 10, bool negrito = false,
                     double esquerdaRotulo = 488, double largura = 150) {
    p.texto(b, esquerdaRotulo, topo, 548 - esquerdaRotulo, rotulo, pontos, negrito);
    p.texto(b, 551, topo, 6, QStringLiteral(":"));
    p.texto(b, 558, topo, largura, valor, pontos, negrito);
  };
  esquerda(24, QStringLiteral("Código"), v("CODCLIENTE"), 14, true, 261);
  direita(24, QStringLiteral("Código"), v("CODCLIENTE"), 14, true, 448);
  esquerda(53, QStringLiteral("NOME"), v("NOMECLI"), 14, true, 573);
  esquerda(82, QStringLiteral("Dt. Cadastro"), dataRelFicha(l.value(QStringLiteral("DT_CADASTRO"))));
  direita(82, QStringLiteral("Dt. Nasc."), dataRelFicha(l.value(QStringLiteral("DATANASCIMENTOCLI"))));
  esquerda(102, QStringLiteral("Cônjuge"), v("NOMECON"));
  direita(102, QStringLiteral("Dt. Nasc."), dataRelFicha(l.value(QStringLiteral("DATANASCIMENTOCON"))));
  esquerda(121, QStringLiteral("Endereço"), v("ENDERECORESCLI"));
  direita(121, QStringLiteral("Número "), v("NUMERORESCLI"), 10, false, 488, 94);
  esquerda(139, QStringLiteral("Bairro"), v("BAIRRORESCLI"));
  esquerda(157, QStringLiteral("Cidade/UF"), v("CIDADEUF"));
  direita(157, QStringLiteral("CEP"), v("CEPRESCLI"));
  esquerda(176, QStringLiteral("Telefone"), d.telefone);
  direita(176, QStringLiteral("Celular"), d.celular);
  esquerda(195, QStringLiteral("Filiação"), v("NOMEMAECLI"));
  p.texto(b, 132, 213, 320, v("NOMEPAICLI"));
  esquerda(232, QStringLiteral("CPF/CNPJ"), v("CGCCPFCLI"));
  esquerda(252, QStringLiteral("Inscrição Est."), v("INSCEST"));
  direita(252, QStringLiteral("DI"), v("RGCLI"));
  esquerda(272, QStringLiteral("Naturalidade"), v("NATURALIDADE"));
  esquerda(291, QStringLiteral("Local Trabalho"), v("NOMEEMP"));
  direita(291, QStringLiteral("Fone"), d.foneEmpresa);
  esquerda(311, QStringLiteral("Endereço Trab."), v("ENDERECOEMP"));
  p.texto(b, 132, 331, 320, v("CIDADEUFEMP"));
  esquerda(351, QStringLiteral("Cargo"), v("CARGOFUNCAOCLI"));
  esquerda(374, QStringLiteral("Renda"), valorRelFicha(l.value(QStringLiteral("RENDACLI"))), 11, false, 269);
  direita(374, QStringLiteral("CRÉDITO"), valorRelFicha(l.value(QStringLiteral("LIMITECREDITO"))), 14, true, 456);
  esquerda(398, QStringLiteral("Outras Rendas"), valorRelFicha(l.value(QStringLiteral("OUTRASRENDASCLI"))), 11, false, 269);
  esquerda(426, QStringLiteral("E-Mail"), v("EMAILCLI"), 10, false, 320, true);
  esquerda(444, QStringLiteral("Página Web"), v("HOMEPAGE"), 10, false, 320, true);
  p.texto(b, 10, 465, 110, QStringLiteral("Observações"));
  p.texto(b, 122, 465, 8, QStringLiteral(":"));
  p.texto(b, 132, 465, 573, l.value(QStringLiteral("OBSERVACAO")).toString(), 10, false, Qt::AlignLeft, false, 112);
  p.texto(b, 10, 588, 700, QStringLiteral("Assinatura ") + QString(72, QLatin1Char('_')));
  p.texto(b, 24, 628, 665, kConsentimentoFicha, 10, false, Qt::AlignLeft, false, 81);
  p.linha(b, 5, 747, 704);
  p.texto(b, 0, 760, 718, QStringLiteral("REFÊRENCIAS PESSOAIS"), 10, true, Qt::AlignHCenter);
  p.texto(b, 16, 792, 430, QStringLiteral("NOME DA REFERÊNCIA"));
  p.texto(b, 464, 792, 200, QStringLiteral("TELEFONES"));
  p.texto(b, 16, 816, 430, v("NOMEREF1"));
  p.texto(b, 464, 816, 200, v("TELEFONEREF1"));
  p.texto(b, 16, 840, 430, v("NOMEREF2"));
  p.texto(b, 464, 840, 200, v("TELEFONEREF2"));
  p.texto(b, 0, 872, 718, QStringLiteral("REFÊRENCIAS COMERCIAIS"), 10, true, Qt::AlignHCenter);
  p.texto(b, 16, 901, 430, v("REFCOMERCIAL1"));
  p.texto(b, 16, 925, 430, v("REFCOMERCIAL2"));
  p.texto(b, 16, 948, 430, v("REFCOMERCIAL3"));
}

} // namespace

QList<QVariantMap> TRelFichaCadastral::FLinhas(TConexaoBanco* conexao, const QString& codCliente, const QString& cpfCnpj)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "select F.CODCLIENTE, F.NOMECLI, F.DATANASCIMENTOCLI, F.NOMECON, F.DATANASCIMENTOCON, F.ENDERECORESCLI, "
    "F.NUMERORESCLI, F.BAIRRORESCLI, F.CEPRESCLI, F.NOMEMAECLI, F.NOMEPAICLI, F.CGCCPFCLI, F.RGCLI, F.NATURALIDADE, "
    "F.NOMEEMP, F.ENDERECOEMP, F.CARGOFUNCAOCLI, F.RENDACLI, F.RENDACON, F.OUTRASRENDASCLI, F.EMAILCLI, F.TELEFONECLI, "
    "F.OBSERVACAO, F.NOMEREF1, F.TELEFONEREF1, F.NOMEREF2, F.TELEFONEREF2, F.REFCOMERCIAL1, F.REFCOMERCIAL2, "
    "F.REFCOMERCIAL3, F.TELEFONEEMP, F.CELULARCLI, Cidade1.Cidade || ' / ' || F.UFRESCLI as CIDADEUF, "
    "Cidade2.Cidade || ' / ' || F.UFEMP as CIDADEUFEMP, C.DT_CADASTRO, C.INSCEST, C.HOMEPAGE, C.DT_VALCAD, "
    "C.DT_PRIMVENDA, C.LIMITECREDITO "
    "from FichaCadastral F left join Cidades Cidade1 on Cidade1.CodCidade = F.CODCIDADERESCLI "
    "left join Cidades Cidade2 on Cidade2.CodCidade = F.CODCIDADEEMP "
    "left join Cliente C on C.CodCliente = F.CodCliente "
    "where F.CodCliente = :PCODCLIENTE and F.CgcCpfCli = :PCGCCPFCLI order by F.CodFicha"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente.trimmed());
  q.ParamByName(QStringLiteral("PCGCCPFCLI")).setAsString(cpfCnpj.trimmed());
  q.Open();
  QList<QVariantMap> r;
  for (; !q.Eof(); q.Next()) {
    QVariantMap l;
    for (int i = 0; i < q.FieldCount(); ++i) {
      TCampo& c = q.Fields(i);
      const QString nome = c.FieldName().toUpper();
      if (c.IsNull()) l.insert(nome, QVariant());
      else if (nome.startsWith(QLatin1String("DT")) || nome.startsWith(QLatin1String("DATA"))) l.insert(nome, c.AsDateTime().date());
      else if (nome.startsWith(QLatin1String("RENDA")) || nome == u"OUTRASRENDASCLI" || nome == u"LIMITECREDITO")
        l.insert(nome, c.AsFloat());
      else l.insert(nome, c.AsString());
    }
    r << l;
  }
  return r;
}

bool TRelFichaCadastral::FPinta(const TDadosRelFichaCadastral& dados, QPagedPaintDevice* dispositivo)
{
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  TPintorFicha p(pintor, dispositivo->logicalDpiY());
  if (dados.linhas.isEmpty()) pintaCabecalhoFicha(p, dados, nullptr);
  for (int i = 0; i < dados.linhas.size(); ++i) {
    if (i > 0 && !dispositivo->newPage()) return false;
    pintaCabecalhoFicha(p, dados, &dados.linhas[i]);
    pintaDetalheFicha(p, dados, dados.linhas[i]);
  }
  return pintor.end();
}

bool TRelFichaCadastral::FGravaPdf(const TDadosRelFichaCadastral& dados, const QString& caminho)
{
  return FGravaPdfPaginas(caminho, kTituloRelFicha, [&dados](QPagedPaintDevice* d) { return FPinta(dados, d); });
}

void TRelFichaCadastral::PImprime(const TDadosRelFichaCadastral& dados, bool visualizar, QWidget* pai)
{
  const QString erro = QStringLiteral("Não foi possível imprimir a ficha cadastral.\r");
  if (visualizar) {
    PMostraPreviewPaginas({QStringLiteral("PreviewFichaCadastral"), kTituloRelFicha, erro,
                           [dados](QPrinter* p) { return FPinta(dados, p); }},
                          pai);
    return;
  }
  QString motivo;
  if (!FImprimeNaImpressoraWindows([&dados](QPrinter* p) { return FPinta(dados, p); }, &motivo))
    TMessageUtil::FAlerta(erro + motivo);
}
