#include "core/funcoes/UFuncoesObjetos.h"
#include "core/base/UExcecao.h"
#include "core/base/UObjeto.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

QStringList TFuncoesObjetos::FListaPropriedades(const TObjeto* objeto)
{
  QStringList r;
  if (!objeto || !objeto->classe()) return r;
  for (const auto& p : objeto->classe()->propriedades()) r << p.nome;
  return r;
}

QVariant TFuncoesObjetos::FGetPropriedade(const TObjeto* objeto, const QString& nome)
{
  if (!objeto || !objeto->classe()) return {};
  const TPropriedade* p = objeto->classe()->propriedade(nome);
  if (!p || !p->ler) return {};
  const QVariant v = p->ler(*objeto);
  if (p->tipo == TTipoPropriedade::Logico) return v.toBool() ? 1 : 0;
  return v;
}

void TFuncoesObjetos::PSetPropriedade(TObjeto* objeto, const QString& nome, const QVariant& valor)
{
  if (!objeto || !objeto->classe()) return;
  const TPropriedade* p = objeto->classe()->propriedade(nome);
  if (!p || !p->escrever) return;
  try {
    p->escrever(*objeto, valor);
  } catch (...) {
  }
}

std::unique_ptr<TObjeto> TFuncoesObjetos::FClonaObjeto(const TObjeto* origem)
{
  if (!origem) return nullptr;
  std::unique_ptr<TObjeto> novo;
  if (const auto* lista = dynamic_cast<const TListaObjetos*>(origem)) {
    auto copia = lista->criarVazia();
    for (int i = 0; i < lista->Count(); ++i)
      if (auto item = FClonaObjeto(lista->Items(i))) copia->Add(std::move(item));
    return copia;
  }
  const TClasse* classe = origem->classe();
  if (!classe) return nullptr;
  novo = classe->criar();
  for (const auto& p : classe->propriedades()) {
    if (p.tipo == TTipoPropriedade::Objeto) {
      if (p.escreverObjeto) p.escreverObjeto(*novo, FClonaObjeto(p.lerObjeto(*origem)));
    } else if (p.escrever && p.ler) {
      p.escrever(*novo, p.ler(*origem));
    }
  }
  return novo;
}

bool TFuncoesObjetos::FExtraiRecurso(const QString& recurso, const QString& arquivo, const QString& pasta, int tipo)
{
  static const char* tipos[] = {"TEXT", "EXEFILE", "DLLFILE", "RCDATA"};
  if (tipo < 0 || tipo > 3) return false;
  QString destino = pasta.isEmpty() ? FPastaPrograma() : pasta;
  if (!destino.endsWith('/')) destino += '/';
  destino += arquivo;
  if (QFileInfo::exists(destino)) return false;
  QFile fonte(QStringLiteral(":/%1/%2").arg(QLatin1String(tipos[tipo]), recurso));
  if (!fonte.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Recurso %1 não encontrado").arg(recurso));
  QSaveFile alvo(destino);
  if (!alvo.open(QIODevice::WriteOnly) || alvo.write(fonte.readAll()) < 0 || !alvo.commit())
    throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, alvo.errorString()));
  return true;
}

bool TFuncoesObjetos::FVerificaInternet(bool lancarErro)
{
  bool conectado = false;
  ifaddrs* lista = nullptr;
  if (getifaddrs(&lista) == 0) {
    for (ifaddrs* a = lista; a; a = a->ifa_next) {
      if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
      if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) {
        conectado = true;
        break;
      }
    }
    freeifaddrs(lista);
  }
  if (!conectado && lancarErro)
    throw EErro(QStringLiteral("Não foi encontrada conexão com a internet!           \r"
                               "Verifique as configurações de seus adaptadores de rede \r"
                               "ou seu provedor de acesso à internet."));
  return conectado;
}

QString TFuncoesObjetos::FNomeComputador()
{
  char nome[256] = {};
  if (gethostname(nome, sizeof nome - 1) != 0) return {};
  return QString::fromLocal8Bit(nome).section('.', 0, 0).left(15);
}

QString TFuncoesObjetos::FSerialDisco()
{
  // The first disk's own serial number, as the kernel reports it.
  const QDir blocos(QStringLiteral("/sys/block"));
  QStringList discos = blocos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& d : discos) {
    if (d.startsWith(QLatin1String("loop")) || d.startsWith(QLatin1String("ram")) || d.startsWith(QLatin1String("zram"))) continue;
    for (const QString& rel : {QStringLiteral("/serial"), QStringLiteral("/device/serial"), QStringLiteral("/device/vpd_pg80")}) {
      QFile f(blocos.filePath(d) + rel);
      if (f.open(QIODevice::ReadOnly)) {
        const QString s = QString::fromLatin1(f.readAll()).trimmed();
        if (!s.isEmpty()) return s;
      }
    }
    break; // only the first disk counts
  }
  // Otherwise the serial of the system volume, as eight hexadecimal digits.
  struct statvfs info {};
  if (statvfs("/", &info) == 0) return QStringLiteral("%1").arg(quint32(info.f_fsid), 8, 16, QChar('0')).toUpper();
  return {};
}

void TFuncoesObjetos::PDescompactaZip(const QString& arquivoZip, const QString& destino, const QString& filtro)
{
  int erro = 0;
  zip_t* zip = zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY, &erro);
  if (!zip) throw EErro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivoZip));
  const QDir base(destino);
  base.mkpath(QStringLiteral("."));
  const QString raiz = QDir::cleanPath(base.absolutePath()) + '/';
  const QRegularExpression padrao = filtro.isEmpty()
    ? QRegularExpression()
    : QRegularExpression(QRegularExpression::wildcardToRegularExpression(filtro), QRegularExpression::CaseInsensitiveOption);
  const zip_int64_t n = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const QString nome = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
    if (!filtro.isEmpty() && !padrao.match(QFileInfo(nome).fileName()).hasMatch() && !padrao.match(nome).hasMatch()) continue;
    const QString alvo = QDir::cleanPath(raiz + nome);
    if (!alvo.startsWith(raiz)) continue; // never outside the destination
    if (nome.endsWith('/')) {
      QDir().mkpath(alvo);
      continue;
    }
    QDir().mkpath(QFileInfo(alvo).absolutePath());
    zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
    if (!f) continue;
    QFile saida(alvo);
    if (saida.open(QIODevice::WriteOnly)) {
      char buf[65536];
      zip_int64_t lidos;
      while ((lidos = zip_fread(f, buf, sizeof buf)) > 0) saida.write(buf, lidos);
    }
    zip_fclose(f);
  }
  zip_discard(zip);
}

QString TFuncoesObjetos::FDataServidor(TConexaoBanco* conexao)
{
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT CAST('NOW' AS DATE) DATASERVIDOR FROM RDB$DATABASE"));
    q.Open();
    if (q.IsEmpty()) return {};
    return q.FieldByName("DATASERVIDOR").AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
  } catch (const EErro& e) {
    throw EErro("Não foi possível buscar a data do servidor de Dados.\n" + e.mensagem() + "\n" + e.nomeClasse());
  }
}

void TFuncoesObjetos::POrdenaColunaGrid(QTableView* grade, int coluna)
{
  if (!grade || !grade->model()) return;
  auto* proxy = qobject_cast<QSortFilterProxyModel*>(grade->model());
  const bool mesma = grade->property("orvColunaOrdem").isValid() && grade->property("orvColunaOrdem").toInt() == coluna;
  const bool descendente = mesma && !grade->property("orvOrdemDescendente").toBool();
  const Qt::SortOrder ordem = descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (proxy) proxy->sort(coluna, ordem);
  else grade->model()->sort(coluna, ordem);
  grade->setProperty("orvColunaOrdem", coluna);
  grade->setProperty("orvOrdemDescendente", descendente);
  grade->scrollToTop();
  if (grade->model()->rowCount() > 0) grade->setCurrentIndex(grade->model()->index(0, coluna));
}

void TFuncoesObjetos::PCentralizaForm(QWidget* form)
{
  if (!form) return;
  QWidget* referencia = form->parentWidget() ? form->parentWidget()->window() : nullptr;
  if (!referencia)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMainWindow*>(w) && w != form) { referencia = w; break; }
  if (!referencia) return;
  form->move(referencia->width() / 2 - form->width() / 2, referencia->height() / 2 - form->height() / 2);
}

void TFuncoesObjetos::PCentralizaNaAreaCliente(QWidget* form)
{
  QMdiSubWindow* moldura = nullptr;
  for (QWidget* w = form ? form->parentWidget() : nullptr; w && !moldura; w = w->parentWidget())
    moldura = qobject_cast<QMdiSubWindow*>(w);
  if (!moldura || !moldura->mdiArea()) {
    PCentralizaForm(form);
    return;
  }
  if (!moldura->testAttribute(Qt::WA_Resized)) moldura->adjustSize();
  const QSize area = moldura->mdiArea()->viewport()->size();
  moldura->move(std::max(0, (area.width() - moldura->width()) / 2), std::max(0, (area.height() - moldura->height()) / 2));
}

namespace {
class TFiltroRodaMouse : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (evento->type() != QEvent::Wheel) return false;
    const auto* roda = static_cast<QWheelEvent*>(evento);
    const int tecla = roda->angleDelta().y() <= 0 ? Qt::Key_Down : Qt::Key_Up;
    QKeyEvent seta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &seta);
    return true;
  }
};
} // namespace

void TFuncoesObjetos::PMensagemRodaMouse(QWidget* alvo)
{
  if (!alvo) return;
  auto* filtro = new TFiltroRodaMouse(alvo);
  alvo->installEventFilter(filtro);
  if (auto* t = qobject_cast<QAbstractScrollArea*>(alvo)) t->viewport()->installEventFilter(filtro);
}

namespace {
QString dominio(const QString& endereco)
{
  const int arroba = int(endereco.indexOf('@'));
  return arroba < 0 ? QString() : endereco.mid(arroba).trimmed().toLower();
}
} // namespace

bool TFuncoesObjetos::FEmailDominioProvedor(const QString& endereco)
{
  const QString d = dominio(endereco);
  return !d.isEmpty() && QStringLiteral("@hotmail.com.br;@outlook.com.br;@live.com.br").contains(d);
}

bool TFuncoesObjetos::FServidorProvedor(const QString& servidor)
{
  return servidor.contains(QLatin1String("hotmail"), Qt::CaseInsensitive) ||
         servidor.contains(QLatin1String("outlook"), Qt::CaseInsensitive);
}

bool TFuncoesObjetos::FEmailDominioOutroProvedor(const QString& endereco)
{
  const QString d = dominio(endereco);
  return !d.isEmpty() && QStringLiteral("@gmail.com.br").contains(d);
}
